/*
 * Checks that faults in the levels, pictures, languages and riddles are found before play and
 * reported as one line naming the file. The LevelInfoFromJson tests hand JSON straight to the
 * parser over a temporary asset root with four tiny pictures. The ContentAtStart tests spoil one
 * thing in an asset sandbox and then start the game, either inside this process through StartWith
 * or as a child process. The resource loader's root and ContentError are shared by the whole
 * process, so helpers put the one back and clear the other between runs.
 */
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "AssetSandbox.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "TestPictures.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentManifest.h"
#include "platform/content/ResourceLoader.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "puzzle/LevelInfo.h"
#include "scene/GameScene.h"

namespace {

using Json = nlohmann::json;

// Points the resource loader at a directory of its own while it lives.
class ScopedAssetRoot {
public:
    // The initializer runs before the body, so the previous root is remembered before SetRoot
    // replaces it.
    explicit ScopedAssetRoot(const std::filesystem::path& root) : _old(ff::ResourceLoader::Instance().Root()) {
        ff::ResourceLoader::Instance().SetRoot(root);
    }
    ~ScopedAssetRoot() { ff::ResourceLoader::Instance().SetRoot(_old); }

private:
    // Held by value, so the later SetRoot cannot change what will be restored.
    std::filesystem::path _old;
};

// A sound level to spoil or to number at will. The number is text, as the parser demands, and the
// pictures go without ".png", which the fixture adds when it writes the files.
Json LevelJson(const std::string& number) {
    return {{"levelNumber", number},
            {"allPictures", {"Pictures/a", "Pictures/b", "Pictures/c", "Pictures/d"}},
            {"answer", "CAT"},
            {"localizedAnswers", {{{"languageCode", "EN"}, {"answer", "CAT"}}, {{"languageCode", "FR"}, {"answer", "CHAT"}}}}};
}

class LevelInfoFromJson : public testing::Test {
protected:
    LevelInfoFromJson() {
        // The four files must exist because parsing a level refuses a picture that is not there.
        // The members are built before this body runs, so the loader already points at the
        // directory.
        for (const char* name : {"a", "b", "c", "d"}) _assets.Write(std::string("Pictures/") + name + ".png", ff::TinyPng);
    }
    ff::TempDir _assets{"levels"};
    // Must stay below _assets: it needs that path when built, and being destroyed first it
    // restores the old root while the directory still exists.
    ScopedAssetRoot _root{_assets.path()};
};

TEST_F(LevelInfoFromJson, ReadsTheEpisodeAndFindsLevelsByTheirExactNumber) {
    Json episode = {{"episodeNumber", 3}, {"episodeName", "Animals"}, {"allLevels", Json::array()}};
    // The two plain "1" entries land at indices 2 and 3, behind two near misses that a numeric
    // conversion would also read as 1.
    for (const char* number : {"01", "1 ", "1", "1", "2"}) episode["allLevels"].push_back(LevelJson(number));
    episode["allLevels"][3]["answer"] = "DOG"; // the second "1"
    const auto info = LevelInfo::FromJson(episode, "Levels/Episode-3.json");
    ASSERT_FALSE(info.IsError()) << info.Error().Message();
    EXPECT_EQ(info->episodeNumber, 3);
    EXPECT_EQ(info->episodeName, "Animals");
    ASSERT_EQ(info->allLevels.size(), 5u);
    // The search is by number while the levels keep text: "01" and "1 " are passed over and index
    // 2 matches. Its answer is still "CAT"; had the duplicate at index 3 won, it would be "DOG".
    const Level* first = info->FindLevel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &info->allLevels[2]) << "\"01\" and \"1 \" are not level 1; the first \"1\" is";
    EXPECT_EQ(first->answer, "CAT");
    EXPECT_EQ(first->allPictures.size(), 4u);
    EXPECT_NE(first->allPictures[0], nullptr);
    ASSERT_NE(first->AnswerFor("FR"), nullptr);
    EXPECT_EQ(first->AnswerFor("FR")->answer, "CHAT");
    EXPECT_EQ(first->AnswerFor("fr"), nullptr) << "codes compare exactly";
    EXPECT_EQ(info->FindLevel(3), nullptr);
}

TEST_F(LevelInfoFromJson, NamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* what;
        // Changes the episode in place; the first case even replaces the whole value with an
        // array.
        std::function<void(Json&)> spoil;
        const char* says;
    };
    // Each case breaks one thing in an otherwise sound episode. The oversized number, 4294967298,
    // is 2^32 + 2, so its low 32 bits are 2, the same number the sound episode carries; only a
    // range check can tell them apart.
    const Case cases[] = {
        {"not an object", [](Json& e) { e = Json::array(); }, "expected an object"},
        {"no levels", [](Json& e) { e.erase("allLevels"); }, "\"allLevels\" array"},
        // Read as an int it would wrap round to episode 1 and pass as it.
        {"an episode number past the whole numbers", [](Json& e) { e["episodeNumber"] = 4294967298LL; },
         "\"episodeNumber\""},
        {"a number that is a number", [](Json& e) { e["allLevels"][0]["levelNumber"] = 1; }, "\"levelNumber\" as a string"},
        {"no answers", [](Json& e) { e["allLevels"][0].erase("localizedAnswers"); }, "level 1 needs"},
        {"an answer without its code",
         [](Json& e) { e["allLevels"][0]["localizedAnswers"][1].erase("languageCode"); }, "localizedAnswers[1]"},
        {"a picture that is not there", [](Json& e) { e["allLevels"][0]["allPictures"][2] = "Pictures/zebra"; },
         "picture \"Pictures/zebra\" is not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no damage carries over into the next one.
        Json episode = {{"episodeNumber", 2}, {"episodeName", "Home"}, {"allLevels", {LevelJson("1")}}};
        c.spoil(episode);
        // The path only names the source in messages here: the JSON is passed in, and no such file
        // exists in the temporary root.
        const auto read = LevelInfo::FromJson(episode, "Levels/Episode-2.json");
        ASSERT_TRUE(read.IsError());
        const std::string& error = read.Error().Message();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(error.rfind("content error: Levels/Episode-2.json", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// The first fault of the content, as the game reports it when it starts.
// With `readEarly`, the content is read on the worker first, as the launcher
// does before it opens the window.
std::optional<std::string> StartWith(const ff::AssetSandbox& assets, const std::string& language = "English",
                                     bool readEarly = false) {
    // Has to come before the scene is loaded, or there would be no early result for the start to
    // pick up.
    if (readEarly) StartReadingGameContent(assets.path());
    // A new data directory for each start, so nothing saved by an earlier one can affect this one.
    ff::TempDir data("content");
    ff::HostOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    options.languageName = language;
    RegisterGameScene();
    // Declared after the data directory and the options, so it is destroyed before them.
    ff::HeadlessBackend backend(options);
    auto loaded = backend.host().LoadScene("Game");
    // Cleared on both outcomes. Tests call StartWith several times in one process, and a fault
    // left behind would show up in the next start.
    ff::ContentError::Clear();
    if (loaded.IsError()) return std::move(loaded).Error().Message();
    // No value means that the game scene loaded without a fault.
    return std::nullopt;
}

// Parses the file afresh on each call and returns a copy; edits reach the sandbox only through
// WriteEpisode.
Json EpisodeFile(const ff::AssetSandbox& assets, int episode) {
    return Json::parse(assets.Read("Levels/Episode-" + std::to_string(episode) + ".json"));
}
void WriteEpisode(const ff::AssetSandbox& assets, int episode, const Json& json) {
    assets.Replace("Levels/Episode-" + std::to_string(episode) + ".json", json.dump());
}
// Level and picture indices count from 0, so (2, 3, 1) is the second picture of the fourth level
// in episode 2. The result has no extension; callers add ".png" to reach the file.
std::string PictureOf(const ff::AssetSandbox& assets, int episode, int index, int picture) {
    return EpisodeFile(assets, episode)["allLevels"][index]["allPictures"][picture];
}

TEST(ContentAtStart, TheShippedContentIsComplete) {
    ff::AssetSandbox assets;
    EXPECT_EQ(StartWith(assets), std::nullopt);
    EXPECT_EQ(StartWith(assets, "English", true), std::nullopt);
}

// Without the build's manifest (content from elsewhere, or a tree the build
// did not check) every file is read and checked; the shipped content passes.
TEST(ContentAtStart, TheShippedContentPassesTheFullCheck) {
    ff::AssetSandbox assets;
    assets.Remove(ff::ContentManifest::kFileName);
    EXPECT_EQ(StartWith(assets), std::nullopt);
    EXPECT_EQ(StartWith(assets, "English", true), std::nullopt);
}

// A changed file is found by the full check even where the rest is as the
// manifest says.
TEST(ContentAtStart, AFileChangedSinceTheManifestIsCheckedInFull) {
    ff::AssetSandbox assets;
    // Without a manifest every file is checked anyway, and the test would pass without showing
    // that a changed file is noticed.
    ASSERT_TRUE(std::filesystem::exists(assets.path() / ff::ContentManifest::kFileName))
        << "the build writes the manifest";
    const std::string name = PictureOf(assets, 11, 7, 3);
    // Only the picture changes; the manifest keeps describing the old contents.
    assets.Replace(name + ".png", "this is text");
    const auto error = StartWith(assets);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(name + ".png: not a picture"), std::string::npos) << *error;
}

// What was read early under another root says nothing about this one.
TEST(ContentAtStart, AnEarlyReadOfOtherContentIsNotUsed) {
    ff::AssetSandbox good, spoiled;
    spoiled.Remove("Levels/Episode-3.json");
    // The early read covers the sound tree, while the start below uses the one that lacks an
    // episode. Were the early result taken, the missing file would go unnoticed.
    StartReadingGameContent(good.path());
    const auto error = StartWith(spoiled);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Levels/Episode-3.json"), std::string::npos) << *error;
    // The sound tree still starts afterwards, so the fault of the other one does not linger.
    EXPECT_EQ(StartWith(good), std::nullopt);
}

// Whatever is missing or broken stops the start with one line naming it.
TEST(ContentAtStart, AFaultStopsTheStartWithOneLineNamingTheFile) {
    struct Case {
        const char* what;
        // Runs on a sandbox of its own. Names that depend on the shipped content are read from it
        // rather than written out here.
        std::function<std::string(const ff::AssetSandbox&)> spoil; // gives what the line must say
        const char* language;
    };
    const Case cases[] = {
        {"an episode file is missing",
         [](const ff::AssetSandbox& a) {
             a.Remove("Levels/Episode-7.json");
             return std::string("Levels/Episode-7.json");
         },
         "English"},
        {"a picture is missing",
         [](const ff::AssetSandbox& a) {
             const std::string name = PictureOf(a, 2, 3, 1);
             a.Remove(name + ".png");
             return "\"" + name + "\" is not there";
         },
         "English"},
        {"a picture file is not a picture",
         [](const ff::AssetSandbox& a) {
             const std::string name = PictureOf(a, 5, 4, 2);
             a.Replace(name + ".png", "this is text");
             return name + ".png: not a picture";
         },
         "English"},
        {"an episode lacks a level",
         [](const ff::AssetSandbox& a) {
             Json e = EpisodeFile(a, 4);
             // A reference into the parsed episode, so erasing here changes what WriteEpisode
             // stores.
             Json& levels = e["allLevels"];
             // The size is read again on each round, so erasing cannot push the index past the
             // end. The loop counts on one level "20": after an erase it steps over the entry that
             // moved down.
             for (std::size_t i = 0; i < levels.size(); ++i)
                 if (levels[i]["levelNumber"] == "20") levels.erase(i);
             WriteEpisode(a, 4, e);
             return std::string("Levels/Episode-4.json: level 20 is missing");
         },
         "English"},
        {"a level has no answer in an offered language",
         [](const ff::AssetSandbox& a) {
             // The game is started in English, so this also shows that every offered language is
             // checked, not just the one being played.
             Json e = EpisodeFile(a, 6);
             Json& answers = e["allLevels"][1]["localizedAnswers"];
             for (std::size_t i = 0; i < answers.size(); ++i)
                 if (answers[i]["languageCode"] == "SV") answers.erase(i);
             WriteEpisode(a, 6, e);
             return "Levels/Episode-6.json: level " + e["allLevels"][1]["levelNumber"].get<std::string>() +
                    " has no answer for \"SV\"";
         },
         "English"},
        {"an answer longer than the tiles",
         [](const ff::AssetSandbox& a) {
             Json e = EpisodeFile(a, 9);
             // Thirteen letters, one more than the tiles hold.
             e["allLevels"][0]["localizedAnswers"][0]["answer"] = "ABCDEFGHIJKLM";
             WriteEpisode(a, 9, e);
             return std::string("has 13 letters; the tiles hold 1 to 12");
         },
         "English"},
        {"the English table is missing while playing in Swedish",
         [](const ff::AssetSandbox& a) {
             a.Remove("Localization/Xmls/strings-en.xml");
             return std::string("Localization/Xmls/strings-en");
         },
         "Swedish"},
        {"an offered language has no riddles, while playing in another",
         [](const ff::AssetSandbox& a) {
             a.Remove("Riddles/riddles-es.json");
             return std::string("Riddles/riddles-es.json");
         },
         "German"},
        {"a riddle has three answers",
         [](const ff::AssetSandbox& a) {
             Json riddles = Json::parse(a.Read("Riddles/riddles-de.json"));
             // Index 7 is riddle 8 in the message, which counts from 1. Erasing one of the four
             // answers leaves three.
             riddles["riddles"][7]["Answers"].erase(1);
             a.Replace("Riddles/riddles-de.json", riddles.dump());
             return std::string("Riddles/riddles-de.json: riddle 8 needs \"Answers\", 4 of them");
         },
         "German"},
        {"a riddle offers one answer twice",
         [](const ff::AssetSandbox& a) {
             Json riddles = Json::parse(a.Read("Riddles/riddles-en.json"));
             // The fourth answer becomes a copy of the first, so the count stays at four and only
             // the repetition is wrong.
             riddles["riddles"][0]["Answers"][3] = riddles["riddles"][0]["Answers"][0];
             a.Replace("Riddles/riddles-en.json", riddles.dump());
             return "Riddles/riddles-en.json: riddle 1 offers \"" +
                    riddles["riddles"][0]["Answers"][0].get<std::string>() + "\" twice";
         },
         "English"},
        {"the riddle file is not JSON",
         [](const ff::AssetSandbox& a) {
             // Cut off inside the array. Only the file name is expected, so the parser's own
             // wording may change.
             a.Replace("Riddles/riddles-fr.json", "{\"riddles\": [");
             return std::string("Riddles/riddles-fr.json");
         },
         "French"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ff::AssetSandbox assets;
        const std::string says = c.spoil(assets);
        const auto error = StartWith(assets, c.language);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->rfind("content error: ", 0), 0u) << *error;
        EXPECT_NE(error->find(says), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos) << "one line";
        // Compares the whole message, not just a part of it, so reading on the worker must report
        // the same first fault as reading during the start.
        EXPECT_EQ(StartWith(assets, c.language, true), error) << "the same line when the content is read early";
    }
}

// Runs the real executable, since the exit code and the split between the two output streams
// cannot be seen from inside this process.
TEST(ContentAtStart, TheGameExitsWithOneAndOneLine) {
    struct Case {
        const char* what;
        std::function<std::string(const ff::AssetSandbox&)> spoil; // gives the file the line names
        const char* language;
    };
    const Case cases[] = {
        {"an empty picture file",
         [](const ff::AssetSandbox& a) {
             const std::string name = PictureOf(a, 1, 0, 0) + ".png";
             a.Replace(name, "");
             return name;
         },
         "English"},
        {"no English table, in Italian",
         [](const ff::AssetSandbox& a) {
             a.Remove("Localization/Xmls/strings-en.xml");
             return std::string("Localization/Xmls/strings-en");
         },
         "Italian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ff::AssetSandbox assets;
        const std::string file = c.spoil(assets);
        ff::TempDir data("content");
        ff::ChildProcess game({FF_BINARY, "--headless", "--assets", assets.path().string(), "--data-dir",
                               data.path().string(), "--language-name", c.language, "--script", "-"});
        ASSERT_TRUE(game.started());
        std::string out, err;
        EXPECT_EQ(game.Finish(&out, &err), 1);
        EXPECT_EQ(out, "");
        // The first newline must also be the last character. With empty output both sides are npos
        // and this passes, so it is the next check that demands a message.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_NE(err.find(file), std::string::npos) << err;
    }
}

} // namespace
