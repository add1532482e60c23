/*
 * Plays the language screen through a running game: opening it, choosing a language, and looking
 * at what the choice changes. A choice is followed from the tapped button into the game's state,
 * the stored preferences, the texts on show and the level in play. Progress is stored under a key
 * for each language, so several tests seed those keys through earlierRun before the game starts
 * and read them again afterwards. The relaunch test hands one data folder to two games in turn.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationManager.h"
#include "platform/base/TextCase.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelInfo.h"
#include "rewards/CurrencyManager.h"

namespace {

using Names = std::vector<std::string>;
using LevelPlayer::Tap;
using namespace GameTest;

// The order counts: the list on the screen must equal it, Checked collects in it, and the row
// texts further down are expected in it.
const Names kButtons = {"btn-English",  "btn-Français", "btn-Deutsch",
                        "btn-Italiano", "btn-Español",  "btn-Svenska"};

// Starts from the home screen, whose header holds the settings button. It returns void because the
// ASSERT macros need that; a failure leaves this helper only, not the test that called it.
void OpenLanguageScreen(Game& game) {
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/btnSelectLanguage"));
    ASSERT_TRUE(Tap(game, "Settings/card/btnSelectLanguage"));
    ASSERT_TRUE(WaitForScreen(game, "SelectLanguage"));
    ASSERT_EQ(game.state()["screenStack"].back(), "SelectLanguage");
}

Names Listed(Game& game) {
    return game.driver().Dump("languageSelectionContent").output["children"].get<Names>();
}

// The buttons whose check mark shows.
Names Checked(Game& game) {
    Names checked;
    for (const auto& name : kButtons)
        if (game.driver().Dump(name + "/checkMarkImage").output["activeInHierarchy"] == true)
            checked.push_back(name);
    return checked;
}

TEST(LanguageScreen, ListsEachLanguageOnceAndTheCheckMarkFollowsTheChoice) {
    Game game;
    game.driver().Wait(1);
    OpenLanguageScreen(game);
    EXPECT_EQ(Listed(game), kButtons);
    EXPECT_EQ(Checked(game), Names{"btn-English"});

    ASSERT_TRUE(Tap(game, "btn-Deutsch"));
    EXPECT_EQ(game.state()["language"], "DE");
    EXPECT_EQ(Checked(game), Names{"btn-Deutsch"}) << "on every button at once";
    EXPECT_EQ(game.text("SelectLanguage/card/txtTitle"), "Sprache") << "the texts change at once";
    EXPECT_EQ(game.state()["screenStack"].back(), "SelectLanguage") << "the screen stays open";
    // Stored while the screen is still open, so the choice does not depend on closing it.
    EXPECT_EQ(game.prefs().GetString(LocalizationManager::kPrefsKey), "DE");

    ASSERT_TRUE(WaitForTappable(game, "SelectLanguage/card/btnClose"));
    ASSERT_TRUE(Tap(game, "SelectLanguage/card/btnClose"));
    ASSERT_TRUE(WaitForClosed(game, "SelectLanguage"));
    // A second opening would show rows added twice, as twelve names instead of six.
    OpenLanguageScreen(game);
    EXPECT_EQ(Listed(game), kButtons) << "built once, kept for the run";
    EXPECT_EQ(Checked(game), Names{"btn-Deutsch"});
}

TEST(LanguageScreen, OfTwoQuickTapsOnlyTheFirstCounts) {
    Game game;
    game.driver().Wait(1);
    OpenLanguageScreen(game);
    ASSERT_TRUE(Tap(game, "btn-Deutsch"));
    auto second = game.driver().Tap("btn-Français"); // within the gate's 0.25 s
    ASSERT_TRUE(second.ok()) << second.error;
    // The wait is twice the gate's time, so a tap that was only put off would have changed the
    // language by now.
    game.driver().Wait(0.5); // long enough for the second tap, which must not count
    EXPECT_EQ(game.state()["language"], "DE");
    EXPECT_EQ(game.prefs().GetString(LocalizationManager::kPrefsKey), "DE");
    EXPECT_EQ(Checked(game), Names{"btn-Deutsch"});

    ASSERT_TRUE(Tap(game, "btn-Français")) << "once the gate is open again";
    EXPECT_EQ(game.state()["language"], "FR");
}

// Over the game screen, a switch plays the new language's own level, with
// its answer, its tiles and the screen's texts in that language.
TEST(LanguageScreen, ASwitchOverTheGameScreenReloadsTheLevelInTheNewLanguage) {
    // English stands at level 3 of the first episode, French at level 6 of the second, so the two
    // positions can't be mistaken for each other.
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        prefs.SetInt(GamePlay::kHelpShownKey, 1);
        prefs.SetInt(GameTest::LevelKey(), 3);
        prefs.SetInt(GameTest::EpisodeKey("FR"), 2);
        prefs.SetInt(GameTest::LevelKey("FR"), 6);
    }});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, LevelPlayer::TilePath(0))); // a letter in a slot, to be dealt away
    EXPECT_EQ(game.state()["position"]["overall"], 3);

    // Opened directly, since OpenLanguageScreen goes through the home screen's header and the game
    // screen is on show here.
    UIExtentions::Activate(UIController::Instance()->selectLanguageScreen.get());
    ASSERT_TRUE(WaitForTappable(game, "btn-Français"));
    ASSERT_TRUE(Tap(game, "btn-Français"));
    const auto state = game.state();
    // The overall number counts through the episodes, 20 levels each: 20 + 6 = 26.
    EXPECT_EQ(state["position"], (nlohmann::json{{"episode", 2}, {"level", 6}, {"overall", 26}}));
    const auto episode = LevelInfo::Load(2).ValueOr(nullptr);
    ASSERT_TRUE(episode);
    const std::string french = episode->FindLevel(6)->AnswerFor("FR")->answer;
    EXPECT_EQ(state["answer"], french);
    // One empty slot for each letter of the French word, which also shows that the English letter
    // placed above is gone. Utf8::Length is used because an accented letter takes more than one
    // byte.
    EXPECT_EQ(state["slots"], nlohmann::json(std::vector<std::string>(ff::Utf8::Length(french), "")));
    EXPECT_EQ(game.text("GameScreen/header/txtLevel"), "26");
    EXPECT_EQ(game.text("GameScreen/header/txtTitle"), "Niveau");

    // And it plays: the French word solves it and moves the French progress on.
    ASSERT_TRUE(WaitForTappable(game, "SelectLanguage/card/btnClose"));
    ASSERT_TRUE(Tap(game, "SelectLanguage/card/btnClose"));
    ASSERT_TRUE(WaitForClosed(game, "SelectLanguage"));
    ASSERT_TRUE(LevelPlayer::SpellAnswer(game));
    EXPECT_EQ(game.state()["progress"], (nlohmann::json{{"episode", 2}, {"level", 7}}));
    EXPECT_EQ(game.prefs().GetInt(GameTest::LevelKey("FR")), 7);
    // Solving in French moved that key from 6 to 7; the English one must still hold the 3 it was
    // seeded with.
    EXPECT_EQ(game.prefs().GetInt(GameTest::LevelKey()), 3);
}

TEST(LanguageScreen, TheChoiceItsProgressAndTheCoinsSurviveARelaunch) {
    // Shared, so that the folder outlives the first game and the second can start from what it
    // stored. The inner block ends the first game before the second opens the folder.
    auto dir = std::make_shared<ff::TempDir>("language");
    {
        Game game({.earlierRun =
                       [](ff::PrefsStore& prefs) {
                           prefs.SetInt(CurrencyManager::kBalanceKey, 250);
                           prefs.SetInt(GameTest::LevelKey("SV"), 4);
                       },
                   .dataDir = dir});
        game.driver().Wait(1);
        OpenLanguageScreen(game);
        ASSERT_TRUE(Tap(game, "btn-Svenska"));
        game.driver().Wait(1.5);
        // Only the Swedish level was seeded; with no episode stored, the first one is read.
        EXPECT_EQ(game.state()["progress"], (nlohmann::json{{"episode", 1}, {"level", 4}}));
    }
    // Nothing is seeded this time, so whatever it shows comes from the folder.
    Game again({.dataDir = dir});
    again.driver().Wait(1);
    const auto state = again.state();
    EXPECT_EQ(state["language"], "SV");
    EXPECT_EQ(state["coins"], 250);
    EXPECT_EQ(state["progress"], (nlohmann::json{{"episode", 1}, {"level", 4}}));
    EXPECT_EQ(again.text("btnPlay/face/label"), "Spela");
    EXPECT_EQ(again.text("HomeScreen/progressContent/levelBadge/txtLevel"), "4");
}

// Each language keeps its own progress; its row says how far the player got
// in it, in the words of the language shown.
TEST(LanguageScreen, EachRowShowsTheLevelReachedInThatLanguage) {
    // English has no keys here and starts at level 1; the solve below takes it to 2.
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        prefs.SetInt(GamePlay::kHelpShownKey, 1);
        prefs.SetInt(GameTest::EpisodeKey("FR"), 2);
        prefs.SetInt(GameTest::LevelKey("FR"), 5);
        prefs.SetInt(GameTest::LevelKey("DE"), 3);
        prefs.SetInt(GameTest::LevelKey("IT"), 999); // no level of an episode: reads as never played
    }});
    game.driver().Wait(1);
    // A level played in English counts at once.
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    ASSERT_TRUE(LevelPlayer::SpellAnswer(game));
    game.driver().Wait(4);
    ASSERT_TRUE(LevelPlayer::Continue(game));
    ASSERT_TRUE(Tap(game, "GameScreen/header/btnBack"));
    game.driver().Wait(1);
    OpenLanguageScreen(game);
    // French stands at level 5 of episode 2, so its row counts one whole episode more: with 20
    // levels in each, 25.
    const int perEpisode = UIController::Instance()->levelsPerEpisode;
    // Reads the labels afresh at each call, so the same rows can be compared before and after the
    // language changes.
    const auto levels = [&] {
        Names shown;
        for (const auto& name : kButtons)
            shown.push_back(game.text(name + "/txtLevel"));
        return shown;
    };
    // In the order of kButtons: Italian falls back to 1 because of its 999, Spanish and Swedish
    // because nothing is stored for them.
    EXPECT_EQ(levels(), (Names{"Level 2", "Level " + std::to_string(perEpisode + 5), "Level 3", "Level 1",
                               "Level 1", "Level 1"}));

    ASSERT_TRUE(Tap(game, "btn-Français"));
    game.driver().Wait(0.5); // the language changes at once; a settling moment
    // The numbers stay and only the word changes, for every row and not just the chosen one.
    EXPECT_EQ(levels(), (Names{"Niveau 2", "Niveau " + std::to_string(perEpisode + 5), "Niveau 3", "Niveau 1",
                               "Niveau 1", "Niveau 1"}));
}

} // namespace
