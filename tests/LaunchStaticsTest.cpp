// The game's values kept outside the scene (static flags, a cooldown in
// memory) belong to one run: a new run starts with none of an earlier run's,
// and a new one of them is either reset in scene/LaunchStatics.cpp or named
// below with the reason it may live for the whole process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "flow/ScreenFadeAndLoadScene.h"
#include "rewards/CoinFlyController.h"
#include "rewards/PointerSoundPlay.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "services/AdRequestHandler.h"
#include "services/GameManagerOrvane.h"

namespace fs = std::filesystem;

namespace {

struct LeftOverCase {
    const char* name;
    std::function<void()> leave; // what a run that stopped half-way leaves behind
    std::function<bool()> fresh; // as a new process has it
};
void PrintTo(const LeftOverCase& c, std::ostream* os) { *os << c.name; }

class NewRun : public testing::TestWithParam<LeftOverCase> {};

// Looked at as the new run's scene is built, before its first frame: nothing
// of the game has yet had a chance to set the value again.
TEST_P(NewRun, StartsWithNoneOfTheLastRunsValues) {
    {
        Game earlier;
        earlier.driver().Wait(0.1);
        GetParam().leave();
    }
    Game next;
    EXPECT_TRUE(GetParam().fresh());
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewRun,
    testing::Values(
        LeftOverCase{"WheelTicking", [] { PointerSoundPlay::TestTrigger = true; },
                     [] { return !PointerSoundPlay::TestTrigger; }},
        LeftOverCase{"FadeAskedOfTheNextScene", [] { ScreenFadeAndLoadScene::ToFadeScreen = true; },
                     [] { return !ScreenFadeAndLoadScene::ToFadeScreen; }},
        LeftOverCase{"GamesPlayed", [] { GameManagerOrvane::TotalGamesPlayed = 99; },
                     [] { return GameManagerOrvane::TotalGamesPlayed == 0; }},
        LeftOverCase{"CoinsInFlight", [] { CoinFlyController::IsRubyFlying = true; },
                     [] { return !CoinFlyController::IsRubyFlying; }},
        LeftOverCase{"GiftReady",
                     [] { ThreeHoursGiftManager::Is3HoursGiftReady = ThreeHoursGiftManager::TimeCalculated = true; },
                     [] { return !ThreeHoursGiftManager::Is3HoursGiftReady && !ThreeHoursGiftManager::TimeCalculated; }},
        LeftOverCase{"VideoJustShown", [] { AdRequestHandler::LastRewardedAdViewedTime = 0; },
                     [] { return AdRequestHandler::LastRewardedAdViewedTime > AdRequestHandler::kCooldownSeconds; }}),
    [](const auto& info) { return std::string(info.param.name); });

const fs::path kSource = fs::path(FF_SOURCE_ASSETS).parent_path() / "src";
const char* const kGameFolders[] = {"core", "audio", "flow", "localization", "puzzle", "rewards", "services", "scene"};

// Statics of the game folders that hold something for the whole process, and why that is right.
const std::map<std::string, std::string> kLiveForTheProcess = {
    {"scene/UiKit.cpp last", "size groups are numbered only to tell them apart"},
    {"scene/CoinSprites.cpp heaps", "the coin heaps' sprites, drawn once and the same in every run"},
    {"scene/ThemeBuilder.cpp repainters", "emptied through Repainters() by ResetThemeForNewLaunch"},
    {"scene/Style.h theme", "set back through CurrentThemeSlot() by ResetThemeForNewLaunch"},
    {"puzzle/LevelContentCheck.cpp instance", "the early read of the content, handed over once"},
    {"services/RatingDialog.h _live", "the dialog on show; it lets go of itself when it goes"},
};

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Found {
    std::string where; // "scene/UiKit.cpp last"
    std::string name;
};

// Every mutable static of the game folders: members and function-local
// ones. Weak handles and events are left out: they end with their objects.
std::vector<Found> GameStatics() {
    const std::regex declaration(R"(^\s*static\s+(inline\s+)?([^=;(]+?)\s+\*?(\w+)\s*(=[^=].*|\{.*\})?;\s*(//.*)?$)");
    std::vector<Found> found;
    for (const char* folder : kGameFolders)
        for (const auto& entry : fs::directory_iterator(kSource / folder)) {
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);) {
                std::smatch m;
                if (!std::regex_match(line, m, declaration)) continue;
                const std::string type = m[2];
                if (type.starts_with("const ") || type.starts_with("constexpr ") || type.starts_with("ff::Ref<") ||
                    type.starts_with("ff::Event<"))
                    continue;
                found.push_back({std::string(folder) + "/" + entry.path().filename().string() + " " + m[3].str(), m[3]});
            }
        }
    return found;
}

// LaunchStatics.cpp, and the body of each reset it calls by name.
std::string ResetText() {
    const std::string launch = Read(kSource / "scene" / "LaunchStatics.cpp");
    std::string text = launch;
    const std::regex reset(R"((?:(\w+)::)?(\w*ForNewLaunch)\(\)\s*\{)");
    for (const char* folder : kGameFolders)
        for (const auto& entry : fs::directory_iterator(kSource / folder)) {
            const std::string source = Read(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), reset), end; it != end; ++it) {
                const std::string owner = (*it)[1].matched ? (*it)[1].str() : entry.path().stem().string();
                const std::string call = (*it)[2].str() + "()";
                if (launch.find(owner + "::" + call) == std::string::npos &&
                    !(owner == "SceneParts" && launch.find(" " + call) != std::string::npos))
                    continue;
                const std::size_t from = std::size_t(it->position());
                text += source.substr(from, source.find("\n}", from) - from);
            }
        }
    return text;
}

TEST(GameStatics, EachIsResetForANewRunOrSaysWhyItLivesOn) {
    const std::string resets = ResetText();
    std::set<std::string> seen;
    for (const Found& f : GameStatics()) {
        seen.insert(f.where);
        const bool reset = std::regex_search(resets, std::regex("\\b" + f.name + "\\b"));
        EXPECT_TRUE(reset || kLiveForTheProcess.contains(f.where))
            << f.where << ": reset it in scene/LaunchStatics.cpp, or say here why it may outlive a run";
    }
    for (const auto& [where, why] : kLiveForTheProcess)
        EXPECT_TRUE(seen.contains(where)) << where << " is no longer there (" << why << ")";
    EXPECT_GT(seen.size(), kLiveForTheProcess.size()) << "no static found: the pattern no longer reads the sources";
}

} // namespace
