/*
 * Covers what the game restores at start, how progress moves and is saved, and how the back key
 * and the screen stack behave. Most tests prepare preferences through earlierRun, let the
 * in-process Game run for a moment, then compare its state, and often the stored keys too, with
 * what is expected. The locked-file test runs the real binary as a child process instead, because
 * it needs a second process, an exit code and the error output. Waits matter throughout: a press
 * too soon after another is dropped, and several effects come only after a delay.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/runtime/PrefabLibrary.h"
#include "platform/runtime/Scene.h"
#include "platform/services/Device.h"

namespace {

using Stack = std::vector<std::string>;
using namespace GameTest;

TEST(GameStartup, OpensTheHomeScreenInTheDeviceOrStoredLanguage) {
    struct Case {
        const char* device;
        const char* stored; // "" when the player never chose
        const char* code;
        const char* playLabel;
    };
    // A stored choice beats the device: Spanish with DE stored starts in German. With nothing
    // stored, Portuguese has no table and falls back to the code EN.
    const Case cases[] = {
        {"Spanish", "", "ES", "Jugar"},
        {"Swedish", "", "SV", "Spela"},
        {"Portuguese", "", "EN", "Play"},
        {"Spanish", "DE", "DE", "Spielen"},
        // A language the game has no table for keeps its code but reads English.
        {"English", "PT", "PT", "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / stored " + c.stored);
        Game game({.language = c.device, .earlierRun = [&](ff::PrefsStore& prefs) {
                       // An empty code leaves the key absent instead of storing "", which lets the
                       // HasKey check below show that starting the game does not write it.
                       if (*c.stored) prefs.SetString(LocalizationManager::kPrefsKey, c.stored);
                   }});
        game.driver().Wait(1);
        auto state = game.state();
        EXPECT_EQ(state["language"], c.code);
        EXPECT_EQ(state["screenStack"], Stack{"HomeScreen"});
        EXPECT_EQ(game.text("btnPlay/face/label"), c.playLabel);
        EXPECT_EQ(game.prefs().HasKey(LocalizationManager::kPrefsKey), *c.stored != 0)
            << "the device's language is not stored";
    }
}

// A player whose preferences are held by another program (here this test,
// with an open write transaction) still starts in their language at their
// level, and is told that this run's changes will not be kept.
TEST(GameStartup, LockedPreferencesStillShowTheProgress) {
    ff::TempDir data("locked");
    const auto file = data.path() / "prefs.db";
    {
        // The block ends this store's life before the lock is taken, so the only connection this
        // test holds during the child's run is the raw one below.
        auto prefs = ff::PrefsStore::Open(file).Value();
        ASSERT_TRUE(prefs);
        prefs->SetString(LocalizationManager::kPrefsKey, "FR");
        prefs->SetInt(GameTest::EpisodeKey("FR"), 3);
        prefs->SetInt(GameTest::LevelKey("FR"), 5);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the first
    // write. Other connections can still read, which is why the child can find the progress but
    // not save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The device language is English while the file says FR, so a French state can only have come
    // from the locked file. The script is written to the child's standard input.
    ff::ChildProcess game({FF_BINARY, "--headless", "--data-dir", data.path().string(), "--assets", FF_TEST_ASSETS,
                           "--language-name", "English", "--script", "-"});
    ASSERT_TRUE(game.started());
    game.Write("wait 1\nstate\nquit\n");
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    // Closing the connection rolls back its open transaction and frees the lock before the file is
    // opened again below.
    sqlite3_close(other);

    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line); // wait
    std::getline(lines, line);
    const auto state = nlohmann::json::parse(line);
    EXPECT_EQ(state["language"], "FR");
    EXPECT_EQ(state["progress"], (nlohmann::json{{"episode", 3}, {"level", 5}}));
    EXPECT_NE(err.find("preferences file " + file.string() + " is locked by another process"), std::string::npos)
        << err;
    // This test is the process holding the lock, so the message must carry its own pid.
    EXPECT_NE(err.find("pid " + std::to_string(getpid()) + ")"), std::string::npos) << err;
    EXPECT_NE(err.find("changes will not be kept"), std::string::npos) << err;

    auto prefs = ff::PrefsStore::Open(file).Value();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt(GameTest::LevelKey("FR")), 5) << "the player's file is intact";
}

TEST(GameStartup, ReadsTheProgressOfTheCurrentLanguage) {
    Game game({.language = "French", .earlierRun = [](ff::PrefsStore& prefs) {
                   prefs.SetInt(GameTest::EpisodeKey("FR"), 3);
                   prefs.SetInt(GameTest::LevelKey("FR"), 5);
                   // A decoy under the English key: if the game read the wrong language's
                   // progress, the episode would come out as 9.
                   prefs.SetInt(GameTest::EpisodeKey(), 9);
               }});
    game.driver().Wait(1);
    auto state = game.state();
    EXPECT_EQ(state["progress"], (nlohmann::json{{"episode", 3}, {"level", 5}}));
    // With 20 levels to an episode, level 5 of episode 3 is 5 + 20 * 2 = 45 overall.
    EXPECT_EQ(state["position"], (nlohmann::json{{"episode", 3}, {"level", 5}, {"overall", 45}}));
    EXPECT_EQ(game.text("progressContent/levelBadge/txtLevel"), "45");
}

// Solving a level: where the position and the progress go, and what is saved.
TEST(LevelProgression, CompletionAdvancesAndSavesOnlyForward) {
    struct Case {
        const char* what;
        int progressEpisode, progressLevel, playEpisode, playLevel;
        int wantEpisode, wantLevel, wantProgressEpisode, wantProgressLevel;
    };
    // Each row gives the stored progress, the level played, then the wanted position and progress.
    // In the second, 2/7 moves on to 2/8 while the progress stays at 3/5, because it never goes
    // backwards. In the third, episode 12 has no successor, so neither moves.
    const Case cases[] = {
        {"the frontier level moves the progress", 1, 20, 1, 20, 2, 1, 2, 1},
        {"a replay below the frontier leaves progress", 3, 5, 2, 7, 2, 8, 3, 5},
        {"the last level of the last episode stays", 12, 20, 12, 20, 12, 20, 12, 20},
        {"the level just before the frontier reaches it", 1, 6, 1, 5, 1, 6, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game({.earlierRun = [&](ff::PrefsStore& prefs) {
            prefs.SetInt(GameTest::EpisodeKey(), c.progressEpisode);
            prefs.SetInt(GameTest::LevelKey(), c.progressLevel);
        }});
        game.driver().Wait(1);
        UIController* ui = UIController::Instance();
        // The position is set straight on the controller, so a level can be completed without
        // playing it and apart from the stored progress.
        ui->currentEpisode = c.playEpisode;
        ui->currentLevel = c.playLevel;
        ui->OnLevelCompleted();
        game.driver().Frames(1);
        auto state = game.state();
        EXPECT_EQ(state["position"]["episode"], c.wantEpisode);
        EXPECT_EQ(state["position"]["level"], c.wantLevel);
        // For the replay row this is 8 + 20 * (2 - 1) = 28.
        EXPECT_EQ(state["position"]["overall"], c.wantLevel + 20 * (c.wantEpisode - 1));
        EXPECT_EQ(state["progress"], (nlohmann::json{{"episode", c.wantProgressEpisode}, {"level", c.wantProgressLevel}}));
        // The saved keys are checked as well as the state, which alone would not show that the
        // progress was written.
        EXPECT_EQ(game.prefs().GetInt(GameTest::EpisodeKey()), c.wantProgressEpisode);
        EXPECT_EQ(game.prefs().GetInt(GameTest::LevelKey()), c.wantProgressLevel);
        EXPECT_EQ(state["screenStack"].back(), "LevelComplete");
        EXPECT_FALSE(game.prefs().HasKey(GameTest::EpisodeKey("FR")))
            << "only the current language's keys are written";
    }
}

TEST(LevelProgression, SwitchingLanguageLoadsThatLanguagesProgressAndKeepsTheOther) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        prefs.SetInt(GameTest::EpisodeKey(), 4);
        prefs.SetInt(GameTest::LevelKey(), 2);
        prefs.SetInt(GameTest::EpisodeKey("SV"), 2);
        prefs.SetInt(GameTest::LevelKey("SV"), 9);
    }});
    game.driver().Wait(1);
    LocalizationManager::Instance()->SetLanguage("SV");
    game.driver().Wait(1.5);
    auto state = game.state();
    EXPECT_EQ(state["language"], "SV");
    EXPECT_EQ(state["progress"], (nlohmann::json{{"episode", 2}, {"level", 9}}));
    // Swedish stands at level 9 of episode 2, so 9 + 20 = 29.
    EXPECT_EQ(state["position"]["overall"], 29) << "the home card refreshes a second after the change";
    EXPECT_EQ(game.text("btnPlay/face/label"), "Spela");

    LocalizationManager::Instance()->SetLanguage("IT"); // never played in Italian
    game.driver().Wait(1.5);
    // No Italian keys exist, so the progress starts at 1/1; the two checks after it show that the
    // other languages' keys survived both switches.
    EXPECT_EQ(game.state()["progress"], (nlohmann::json{{"episode", 1}, {"level", 1}}));
    EXPECT_EQ(game.prefs().GetInt(GameTest::EpisodeKey()), 4);
    EXPECT_EQ(game.prefs().GetInt(GameTest::LevelKey("SV")), 9);
}

TEST(BackKey, FollowsTheTableOfScreens) {
    Game game;
    game.driver().Wait(1);
    game.driver().KeyBack();
    EXPECT_EQ(game.state()["screenStack"], (Stack{"HomeScreen", "QuitGame"})) << "home opens the quit question";

    game.driver().KeyBack(); // within 0.25 s of the first: ignored
    // Long enough for the dropped press to have shown an effect, and for the gate to reopen so
    // that the third press counts.
    game.driver().Wait(0.5);
    EXPECT_EQ(game.state()["screenStack"], (Stack{"HomeScreen", "QuitGame"}));

    game.driver().KeyBack();
    // Read straight after the press, while the popup is still animating: it leaves the stack only
    // when the animation ends.
    EXPECT_EQ(game.state()["screenStack"], (Stack{"HomeScreen", "QuitGame"})) << "closing takes its 0.3 s animation";
    ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"});
    EXPECT_FALSE(game.driver().Dump("QuitGame").output["active"].get<bool>());
}

TEST(BackKey, DoesNothingForScreensOutsideTheTableOrAnEmptyStack) {
    Game game;
    game.driver().Wait(1);
    UIController* ui = UIController::Instance();
    ui->OnLevelCompleted(); // the level-complete screen has no entry
    game.driver().Wait(0.5);
    game.driver().KeyBack();
    game.driver().Wait(0.5);
    EXPECT_EQ(game.state()["screenStack"], (Stack{"HomeScreen", "LevelComplete"}));

    // Emptied by hand to reach a state that play does not lead to here; the key must cope with
    // having no top screen.
    ui->screenStack.clear();
    game.driver().KeyBack();
    game.driver().Wait(0.5);
    EXPECT_TRUE(game.state()["screenStack"].empty());
    EXPECT_EQ(ui->Peek(), "");
}

TEST(BackKey, OnTheGameScreenReturnsHome) {
    Game game;
    game.driver().Wait(1);
    auto tap = game.driver().Tap("HomeScreen/btnPlay");
    ASSERT_TRUE(tap.ok()) << tap.error;
    game.driver().Wait(1);
    // The game screen replaces the home screen on the stack instead of lying over it, so going
    // back has to put the home screen there again.
    EXPECT_EQ(game.state()["screenStack"], Stack{"GameScreen"});
    game.driver().KeyBack();
    ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"});
}

} // namespace

namespace {

TEST(QuitQuestion, YesLeavesTheGameHalfASecondLater) {
    Game game;
    game.driver().Wait(1);
    game.driver().KeyBack();
    ASSERT_TRUE(WaitForTappable(game, "QuitGame/card/btnYes"));
    auto tap = game.driver().Tap("QuitGame/card/btnYes");
    ASSERT_TRUE(tap.ok()) << tap.error;
    EXPECT_EQ(tap.output["hit"], "Canvas/QuitGame/card/btnYes");
    // This wait and the next bracket the half second: nothing may have happened at 0.3 s, and the
    // leave must have happened once by 0.6 s.
    game.driver().Wait(0.3); // short of the leave's delay
    EXPECT_EQ(game.host().device().leaveCount(), 0);
    EXPECT_FALSE(game.host().quitSent());
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"}) << "the popup closes at once";
    game.driver().Wait(0.3); // across it
    EXPECT_EQ(game.host().device().leaveCount(), 1);
    EXPECT_TRUE(game.host().quitSent()) << "a desktop leaves a game by closing it";
}

TEST(ScreenController, SpawnsAScreenFromItsTemplateAndOpensIt) {
    Game game;
    game.driver().Wait(1);
    // The template has a wrong name and a 40 by 40 size on purpose, so the checks below prove that
    // spawning renames the object and resets its sizeDelta.
    ff::PrefabLibrary::Register("Prefabs/UIScreens/Bonus", [](ff::Object& parent) {
        ff::Object* o = parent.CreateChild("template-name");
        o->rect.sizeDelta = {40, 40};
        return o;
    });
    UIController* ui = UIController::Instance();
    ff::Object* spawned = ui->SpawnUIScreen("Bonus");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->path(), "Canvas/Bonus");
    EXPECT_EQ(spawned->rect.sizeDelta, (ff::Vec2{0, 0}));
    EXPECT_EQ(ui->Peek(), "Bonus");
    // No template is registered under this name, so the result is null and callers have to check
    // for it.
    EXPECT_EQ(ui->SpawnUIScreen("Missing"), nullptr);
}

} // namespace
