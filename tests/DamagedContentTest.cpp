// The game's own content damaged on disk (a broken install, a bad edit):
// what the game cannot do without stops the start with one line naming the
// file; a picture or a sound it can do without is named and left out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetSandbox.h"
#include "CaseName.h"
#include "DamagedFiles.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Stops, GoesOn };

struct ContentCase {
    std::string file; // under the asset root
    Damage damage;
    Outcome outcome;
    std::string err; // how the one line on stderr begins, or for a game that goes on, how it ends
    std::string wrongType = "{\"episodeNumber\": [1, 2, 3]}";
    std::string language = "English";

    friend void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.file << " " << DamageName(c.damage); }
};

std::string CaseTitle(const ContentCase& c) {
    const fs::path file(c.file);
    return CaseName(file.parent_path().filename().string() + " " + file.stem().string()) + "_" +
           DamageName(c.damage);
}

class DamagedContent : public testing::TestWithParam<ContentCase> {};

TEST_P(DamagedContent, StopsNamingTheFileOrGoesOnWithoutIt) {
    const ContentCase& c = GetParam();
    if (c.damage == Damage::Unreadable && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    AssetSandbox assets;
    PlantDamage(assets.path() / c.file, c.damage, c.wrongType);
    TempDir data("damaged-content");
    WriteProgress(data.path() / "prefs.db");

    // The screenshot draws the level's pictures, which decodes them.
    const std::string shot = (data.path() / "shot.png").string();
    const GameRun run = RunGame(data.path(), assets.path(),
                                "wait 1\ntap btnPlay\nwait 1\nscreenshot " + shot + "\nstate\nquit\n", c.language);
    if (c.outcome == Outcome::Stops) {
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out, "") << "nothing ran";
        EXPECT_EQ(run.ErrLines(), 1) << run.err;
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.state["progress"]["level"], 5) << run.out;
        EXPECT_EQ(run.state["screenStack"], nlohmann::json::array({"GameScreen"}));
        // The game's line names the file and what it does without it; a
        // picture's decoder may print a line of its own before it.
        const std::string line = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
        EXPECT_EQ(line.rfind("fourfold: ", 0), 0u) << run.err;
        EXPECT_NE(line.find(fs::path(c.file).stem().string()), std::string::npos) << run.err;
        EXPECT_TRUE(line.ends_with(c.err + "\n")) << run.err;
        return;
    }
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
}

std::vector<ContentCase> ContentCases() {
    std::vector<ContentCase> out;
    const Damage all[] = {Damage::Missing, Damage::Empty,    Damage::Truncated,  Damage::Garbage,  Damage::WrongType,
                          Damage::Huge,    Damage::LongLine, Damage::Unreadable, Damage::Directory};
    for (Damage d : all) {
        out.push_back({"Levels/Episode-4.json", d, Outcome::Stops, "content error: Levels/Episode-4.json: "});
        // Every offered language's table is checked, not only the one in use.
        out.push_back({"Localization/Xmls/strings-de.xml", d, Outcome::Stops,
                       "content error: Localization/Xmls/strings-de: ", "<html><body>a page</body></html>"});
        out.push_back({"Riddles/riddles-sv.json", d, Outcome::Stops, "content error: Riddles/riddles-sv.json: "});
    }
    for (Damage d : {Damage::Missing, Damage::Truncated, Damage::WrongType, Damage::Huge, Damage::Directory}) {
        out.push_back({"Localization/Xmls/strings-en.xml", d, Outcome::Stops,
                       "content error: Localization/Xmls/strings-en: ", "<Strings/>", "French"});
        out.push_back({"Localization/LanguageList.json", d, Outcome::Stops,
                       "content error: Localization/LanguageList: "});
    }
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Garbage, Damage::WrongType, Damage::Huge,
                     Damage::Unreadable, Damage::Directory})
        out.push_back({"Pictures/cat-face.png", d, Outcome::Stops, "content error: "});
    // Its start is a real picture's: only drawing it finds the rest missing.
    // (The player's level, 5 of episode 3, shows the hen with its egg.)
    out.push_back({"Pictures/chicken-egg.png", Damage::Truncated, Outcome::GoesOn, "; the picture is left blank"});
    // A sound cut short plays what it holds, so only these are named.
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Garbage, Damage::WrongType, Damage::Directory})
        out.push_back({"Sounds/wrong.wav", d, Outcome::GoesOn, "; the game goes on without this sound"});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedContent, testing::ValuesIn(ContentCases()),
                         [](const auto& info) { return CaseTitle(info.param); });

} // namespace
} // namespace ff
