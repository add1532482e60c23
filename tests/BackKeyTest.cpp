#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelComplete.h"
#include "puzzle/TimerManager.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/RiddleController.h"
#include "rewards/WheelSpinnerManager.h"
#include "services/GameManagerOrvane.h"

namespace {

using namespace LevelPlayer;
using namespace GameTest;

void OnGameScreen(Game& game) {
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    ASSERT_TRUE(WaitForScreen(game, "GameScreen"));
}

struct BackCase {
    const char* what;
    std::function<void(Game&)> open; // from the home screen, a second after the start
    const char* popup;               // the popup's full path
    bool closes;                     // false: the back key does nothing there
};
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.what;
}

class TheBackKey : public testing::TestWithParam<BackCase> {};

// Whatever is open, the back key answers as its close control would, or not
// at all where the player must use the popup's own button; it never puts
// the question about leaving over (or under) another popup.
TEST_P(TheBackKey, ClosesWhatThePlayerCouldCloseAndNeverAsksToLeaveOverAPopup) {
    const BackCase& c = GetParam();
    Game game({.earlierRun = Returning({.level = 3, .coins = 0})});
    game.driver().Wait(1);
    c.open(game);
    game.driver().Wait(0.5); // the gate opens after a tap that opened it; a popup opened another way settles
    ASSERT_TRUE(Active(game, c.popup)) << "opened";
    game.driver().KeyBack();
    if (c.closes) WaitForClosed(game, c.popup); else game.driver().Wait(0.5); // or long enough for a close that must not come
    EXPECT_EQ(Active(game, c.popup), !c.closes);
    EXPECT_FALSE(Active(game, "Canvas/QuitGame")) << "no question about leaving";
    if (c.closes) return;
    game.driver().KeyBack();
    game.driver().Wait(0.5); // long enough for a close that must not come
    EXPECT_TRUE(Active(game, c.popup)) << "however often it is pressed";
    EXPECT_FALSE(Active(game, "Canvas/QuitGame"));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, TheBackKey,
    testing::Values(
        BackCase{"the daily table",
                 [](Game&) { DailyRewardsManager::GetInstance()->ShowDailyRewardTable(); },
                 "Canvas/DailyRewardTable", true},
        BackCase{"the wheel at rest", [](Game&) { WheelSpinnerManager::GetInstance()->ShowSpinner(); },
                 "Canvas/WheelPopup", true},
        BackCase{"a riddle", [](Game&) { RiddleController::GetInstance()->ShowRiddle(); }, "Canvas/RiddlePopup",
                 true},
        BackCase{"the shop", [](Game& game) { Tap(game, "HomeScreen/header/btnShop"); }, "Canvas/Shop", true},
        BackCase{"the settings", [](Game& game) { Tap(game, "HomeScreen/header/btnSettings"); },
                 "Canvas/Settings", true},
        BackCase{"the reveal question",
                 [](Game& game) {
                     OnGameScreen(game);
                     Tap(game, "GameScreen/btnRevealLetter");
                 },
                 "Canvas/RevealCharacterPopup", true},
        BackCase{"need more coins",
                 [](Game& game) {
                     OnGameScreen(game);
                     Tap(game, "GameScreen/btnRevealLetter");
                     ASSERT_TRUE(WaitForTappable(game, "RevealCharacterPopup/card/btnYes"));
                     Tap(game, "RevealCharacterPopup/card/btnYes");
                 },
                 "Canvas/GetMoreCoins", true},
        BackCase{"the time notice",
                 [](Game& game) {
                     OnGameScreen(game);
                     TimerManager::GetInstance()->TimerLimitCrossed();
                 },
                 "Canvas/TimerAdPanel", true},
        BackCase{"the level-complete screen",
                 [](Game& game) {
                     OnGameScreen(game);
                     SpellAnswer(game);
                 },
                 "Canvas/LevelComplete", false},
        BackCase{"the one-time video notice",
                 [](Game&) { UIExtentions::Activate(UIController::Instance()->AdStartsShowingPanel.get()); },
                 "Canvas/AdStartsShowingPanel", false}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(TheBackKey, WaitsForATurningWheelToStopAsItsCloseControlDoes) {
    Game game;
    game.driver().Wait(1);
    WheelSpinnerManager::GetInstance()->ShowSpinner();
    ASSERT_TRUE(WaitForTappable(game, "WheelPopup/card/btnSpin"));
    ASSERT_TRUE(Tap(game, "WheelPopup/card/btnSpin"));
    game.driver().Wait(1);
    game.driver().KeyBack();
    game.driver().Wait(0.5); // long enough for a close that must not come
    EXPECT_TRUE(Active(game, "Canvas/WheelPopup")) << "the wheel is still turning";
    EXPECT_FALSE(Active(game, "Canvas/QuitGame"));
    while (WheelSpinnerManager::GetInstance()->spinning())
        game.driver().Frames(1);
    game.driver().Wait(2);
    game.driver().KeyBack();
    WaitForClosed(game, "Canvas/WheelPopup");
    EXPECT_FALSE(Active(game, "Canvas/WheelPopup")) << "at rest it closes";
    EXPECT_FALSE(Active(game, "Canvas/QuitGame"));
}

// The first launch's age question must be answered: the back key neither
// closes it nor asks about leaving over it.
TEST(TheBackKey, LeavesTheAgeQuestionAlone) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { p.SetInt("isPrivacyPolicyAccepted", 1); },
               .dataDir = Game::FirstLaunch()});
    game.driver().Wait(1);
    ASSERT_TRUE(Active(game, "AgeAskerPanelParent/AgeAskerPanel"));
    game.driver().KeyBack();
    game.driver().Wait(0.5); // long enough for a close that must not come
    EXPECT_TRUE(Active(game, "AgeAskerPanelParent/AgeAskerPanel"));
    EXPECT_FALSE(Active(game, "Canvas/QuitGame"));
}

// A prompt that comes while another popup asks something waits for it: the
// store's rating dialog due on the level a riddle comes with opens once the
// riddle is closed, never on top of it.
TEST(OnePopupAtATime, TheRatingDialogWaitsForTheRiddle) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        prefs.SetInt(GamePlay::kHelpShownKey, 1);
        prefs.SetInt(LevelKey(), 6);
        prefs.SetInt(GameManagerOrvane::_totalGamePlayPrefs,
                     7); // the next level started is the eighth: a review is due
        prefs.SetInt(LevelComplete::_AdRequestPanelShownPrefs, 1);
    }});
    game.driver().Wait(1);
    OnGameScreen(game);
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(2);
    ASSERT_TRUE(Tap(game, "LevelComplete/btnContinue"));
    game.driver().Wait(1);
    ASSERT_TRUE(Active(game, "Canvas/RiddlePopup"));
    EXPECT_FALSE(Active(game, "Canvas/ReviewDialog")) << "not over the riddle";
    game.driver().KeyBack(); // the riddle's, not the waiting dialog's
    WaitUntil(game, "the riddle closed and the review dialog up", [&] { return !Active(game, "Canvas/RiddlePopup") && Active(game, "Canvas/ReviewDialog"); });
    EXPECT_FALSE(Active(game, "Canvas/RiddlePopup"));
    EXPECT_TRUE(Active(game, "Canvas/ReviewDialog")) << "its turn now";
    game.driver().KeyBack();
    WaitForStack(game, nlohmann::json{"GameScreen"});
    EXPECT_FALSE(Active(game, "Canvas/ReviewDialog"));
    EXPECT_EQ(game.state()["screenStack"], nlohmann::json{"GameScreen"});
}

} // namespace
