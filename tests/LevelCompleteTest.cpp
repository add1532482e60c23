/*
 * Solves levels in a running game and follows what comes after: the reward, the progress circle,
 * the Continue button with its one-time notice, and the play clock. Most tests seed a returning
 * player, open the game, spell the answer and then wait for a chosen moment of the sequence, so
 * the waits are part of what is tested. The reward is followed through the stored balance and the
 * coins still owed, which together must match the stored level at every commit. The message of the
 * time notice is also checked on its own, without a game.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "platform/ui/Image.h"
#include "puzzle/AnswerChar.h"
#include "puzzle/LevelComplete.h"
#include "puzzle/TimerAdPanel.h"
#include "puzzle/TimerManager.h"
#include "rewards/CoinFlyController.h"
#include "rewards/CurrencyManager.h"
#include "services/GameManagerOrvane.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// Gives -1 unless exactly one circle is found. A lower bound then fails as it should, but an upper
// bound alone would pass, so an EXPECT_LT on it needs an EXPECT_GE beside it.
float Fill(Game& game) {
    auto found =
        game.driver().Matches("LevelComplete/levelcompleteContent/progress/imgProgressCircle", false);
    return found.size() == 1 ? found.front()->GetComponent<ff::Image>()->fillAmount : -1;
}

TEST(LevelComplete, SolvingPaysTenCoinsOnceTheSequenceGetsThereAndTheDisplayLandsOnThem) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 4})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_EQ(game.text("GameScreen/header/coinDisplay/txtCoinBalance"), "100");
    const std::string answer = game.state()["answer"];
    ASSERT_TRUE(SpellAnswer(game));
    // Stops 0.1 s short of the payment, so a reward paid at once with the solve would be caught.
    game.driver().Wait(1.2);
    EXPECT_EQ(game.state()["coins"], 100) << "the reward comes 1.3 s into the sequence";
    std::string solved;
    for (ff::Object* slot :
         game.driver().Matches("LevelComplete/levelcompleteContent/answerArea/answerPanel", true))
        for (auto& letter : slot->children())
            solved += letter->GetComponent<AnswerChar>()->txtChar->text;
    EXPECT_EQ(solved, answer) << "the solved word on the screen's own row";
    WaitUntil(game, "the level's coins", [&] { return game.state()["coins"] == 110; });
    EXPECT_EQ(game.state()["coins"], 110);
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), 110);
    // The balance is already 110 in the state and in the store; the number in the header may take
    // this long to reach it.
    game.driver().Wait(1.5);
    EXPECT_EQ(game.text("GameScreen/header/coinDisplay/txtCoinBalance"), "110");
    // Time for a second payment to show itself, if there were one.
    game.driver().Wait(5);
    EXPECT_EQ(game.state()["coins"], 110) << "paid once";
}

TEST(LevelComplete, MovingOnAtOnceStillPaysTheRewardOnce) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 4})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(SpellAnswer(game));
    ASSERT_TRUE(Continue(game));
    game.driver().Wait(3);
    EXPECT_EQ(game.state()["coins"], 110);
    EXPECT_EQ(game.text("GameScreen/header/coinDisplay/txtCoinBalance"), "110");
}

// What a kill at this moment would leave: the overall level stored, and
// the coins in the balance and still owed.
std::pair<int, int> Stored(ff::PrefsStore& prefs) {
    // Episodes have 20 levels, so level 3 of episode 2 gives 23. The defaults stand in for keys
    // not written yet: episode 1, the 100 coins the player starts with, and nothing owed.
    return {prefs.GetInt(LevelKey()) + 20 * (prefs.GetInt(EpisodeKey(), 1) - 1),
            prefs.GetInt(CurrencyManager::kBalanceKey, 100) + prefs.GetInt(CoinFlyController::kOwedKey, 0)};
}

// The level's progress and its 10 coins are kept together: whenever a
// close or a kill comes after the solve (Alt+F4 in the moment before the
// sequence pays, a signal), the next start has both.
TEST(LevelComplete, EveryCommitFromTheSolveOnHoldsTheLevelWithItsReward) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 4})});
    ASSERT_TRUE(OpenGame(game));
    std::vector<std::pair<int, int>> commits;
    // The observer holds references to the locals of this test and runs at each commit, so it sees
    // the store just as a kill would leave it. It has to be taken off again before the test ends:
    // commits is destroyed before game, and a commit made while the game closes would write into a
    // vector that is gone.
    game.prefs().SetCommitObserver([&] { commits.push_back(Stored(game.prefs())); });
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(3);
    game.prefs().SetCommitObserver(nullptr);
    // With no commit recorded the loop below would check nothing and pass.
    ASSERT_FALSE(commits.empty());
    for (std::size_t i = 0; i < commits.size(); ++i) {
        const auto [level, coins] = commits[i];
        EXPECT_TRUE(level == 4 || level == 5) << "after commit " << i;
        // Before the solve is stored a commit holds level 4 with 100 coins. After it the sum is
        // 110, whether as 100 in the balance and 10 owed or as 110 and none owed.
        EXPECT_EQ(coins, level == 5 ? 110 : 100) << "after commit " << i << ", at level " << level;
    }
    EXPECT_EQ(commits.back(), (std::pair{5, 110}));
}

TEST(LevelComplete, AQuitJustAfterTheSolveKeepsTheRewardForTheNextStart) {
    // Both games use this folder, and the first is gone before the second starts.
    auto dir = std::make_shared<ff::TempDir>("quick-close");
    {
        Game game({.earlierRun = Returning({.episode = 1, .level = 4}), .dataDir = dir});
        ASSERT_TRUE(OpenGame(game));
        ASSERT_TRUE(SpellAnswer(game));
        game.driver().Wait(0.5); // long enough for a payment that must not come yet
        EXPECT_EQ(game.state()["coins"], 100) << "the sequence has not paid yet";
    }
    Game again({.dataDir = dir});
    again.driver().Wait(1);
    EXPECT_EQ(again.state()["progress"]["level"], 5);
    EXPECT_EQ(again.state()["coins"], 110);
    // Coins still owed at the start may be paid once only; a second payment would bring 120.
    again.driver().Wait(3);
    EXPECT_EQ(again.state()["coins"], 110) << "paid once";
}

struct CircleCase {
    const char* what;
    int episode, level; // the level solved
    const char* percent;
    // A share of the full circle, 0 to 1, to match the text in percent.
    float fill; // where the circle comes to rest
};
void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << c.what;
}

class ProgressCircle : public testing::TestWithParam<CircleCase> {};

TEST_P(ProgressCircle, ShowsTheEpisodeDoneInFivesAndFillsToIt) {
    const CircleCase& c = GetParam();
    Game game({.earlierRun = Returning({.episode = c.episode, .level = c.level})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(SpellAnswer(game));
    // Long enough for the sequence to reach the circle and for the circle to come to rest.
    game.driver().Wait(8);
    EXPECT_EQ(game.text("LevelComplete/levelcompleteContent/progress/txtLevelProgress"), c.percent);
    EXPECT_GE(Fill(game), c.fill);
    // The fill may run past its target by less than this: for 5% anything from 0.05 up to 0.054
    // will do.
    EXPECT_LT(Fill(game), c.fill + 0.004f) << "it stops within one step of its target";
}

// Each level is worth 5% of an episode, so level 10 gives 50% and level 20 gives 100%. The last
// level of episode 12 is the exception: it is expected to rest at 95%.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressCircle,
                         testing::Values(CircleCase{"the first level of an episode", 3, 1, "5%", 0.05f},
                                         CircleCase{"a level in the middle", 2, 10, "50%", 0.5f},
                                         CircleCase{"the last level of an episode", 2, 20, "100%", 1.0f},
                                         CircleCase{"the last level of the last episode", 12, 20, "95%",
                                                    0.95f}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

constexpr const char* kCaption = "LevelComplete/levelcompleteContent/txtEpisodeProgress";

// A replay of a lower level: the ring and the number show one value, the
// card says it was a replay, and Continue brings the next level of that
// episode; the next level solved for the first time reads as before.
TEST(ProgressCircle, AReplayShowsItsOwnPercentageOnRingAndNumberAndSaysItWasAReplay) {
    // Solving level 15 brings the circle to 75% and the progress to 16, well above the level
    // replayed next.
    Game game({.earlierRun = Returning({.episode = 1, .level = 15})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(2);
    ASSERT_GE(Fill(game), 0.75f);
    EXPECT_EQ(game.text(kCaption), "Episode progress");
    ASSERT_TRUE(Continue(game));
    UIController::Instance()->LoadSelectedLevel(1, 3); // as the level list does
    game.driver().Wait(0.5);
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(2);
    EXPECT_EQ(game.text("LevelComplete/levelcompleteContent/progress/txtLevelProgress"), "15%");
    EXPECT_GE(Fill(game), 0.15f);
    EXPECT_LT(Fill(game), 0.154f) << "the ring shows what the number says";
    EXPECT_EQ(game.text(kCaption), "Replayed: progress unchanged");
    // Still the 16 reached by the first solve; the replay of level 3 must neither lower nor raise
    // it.
    EXPECT_EQ(game.state()["progress"], (Json{{"episode", 1}, {"level", 16}})) << "the progress stays";

    ASSERT_TRUE(Continue(game));
    // Continue follows the level just played, 3, and not the stored progress, 16.
    EXPECT_EQ(game.state()["position"]["overall"], 4) << "the next level of that episode";
    // Level 16 is the first one not solved yet, so solving it counts as progress and the usual
    // caption returns.
    UIController::Instance()->LoadSelectedLevel(1, 16);
    game.driver().Wait(0.5);
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(2);
    EXPECT_EQ(game.text(kCaption), "Episode progress") << "a first solve is no replay";
}

// The first level solved after a start is an episode's last: the circle
// carries over from 95% and fills the last step only.
TEST(ProgressCircle, AfterAStartTheLastLevelOfAnEpisodeFillsOnlyItsOwnStep) {
    Game game({.earlierRun = Returning({.episode = 2, .level = 20})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(1.1); // the circle has just begun
    // A circle that began from empty would be far below this so early in its run.
    EXPECT_GE(Fill(game), 0.95f);
    game.driver().Wait(1);
    EXPECT_GE(Fill(game), 1.0f) << "the last five per cent take well under a second";
}

TEST(ContinueButton, WithFewerThanSixLevelsStartedOnlyLoadsTheNextLevel) {
    // Two levels were started before, OpenGame starts the third, and the two turns of the loop
    // start the fourth and the fifth. That is the total of 5 checked at the end, one short of the
    // notice.
    Game game({.earlierRun = Returning({.episode = 1, .level = 3, .levelsStarted = 2})});
    ASSERT_TRUE(OpenGame(game)); // the third level started
    for (int level = 3; level <= 4; ++level) {
        ASSERT_TRUE(SpellAnswer(game));
        ASSERT_TRUE(WaitForTappable(game, "LevelComplete/btnContinue"));
        ASSERT_TRUE(Tap(game, "LevelComplete/btnContinue"));
        game.driver().Wait(0.5); // long enough for the notice, which must not come
        // Braces around a single string make a JSON array of one element, so this means that the
        // game screen is alone on the stack.
        EXPECT_EQ(Stack(game), Json{"GameScreen"}) << "level " << level;
    }
    EXPECT_EQ(game.state()["position"]["level"], 5);
    // The key must be absent altogether, not merely 0.
    EXPECT_FALSE(game.prefs().HasKey(LevelComplete::_AdRequestPanelShownPrefs));
    EXPECT_EQ(game.prefs().GetInt(GameManagerOrvane::_totalGamePlayPrefs), 5);
}

TEST(ContinueButton, TheFirstContinueAfterFiveLevelsShowsTheNoticeOnceEvenOnASeventhLevel) {
    // Four levels started before and a fifth by OpenGame, so the first Continue starts the sixth
    // and brings the notice.
    Game game({.earlierRun = Returning({.episode = 1, .level = 6, .levelsStarted = 4})});
    ASSERT_TRUE(OpenGame(game)); // the fifth level started
    ASSERT_TRUE(SpellAnswer(game));
    ASSERT_TRUE(WaitForTappable(game, "LevelComplete/btnContinue"));
    ASSERT_TRUE(Tap(game, "LevelComplete/btnContinue"));
    WaitForStack(game, Json{"GameScreen", "AdStartsShowingPanel"});
    // The next level is already loaded underneath while the notice is open.
    EXPECT_EQ(game.state()["position"]["level"], 7);
    EXPECT_EQ(Stack(game), (Json{"GameScreen", "AdStartsShowingPanel"}));
    // Read before the notice is closed: it counts as shown from the moment it appears, so a quit
    // while it is open does not bring it back.
    EXPECT_EQ(game.prefs().GetInt(LevelComplete::_AdRequestPanelShownPrefs), 1);
    ASSERT_TRUE(Tap(game, "AdStartsShowingPanel/card/btnClose"));
    ASSERT_TRUE(WaitForScreen(game, "GameScreen"));
    EXPECT_EQ(Stack(game), Json{"GameScreen"});

    ASSERT_TRUE(SpellAnswer(game));
    ASSERT_TRUE(WaitForTappable(game, "LevelComplete/btnContinue"));
    ASSERT_TRUE(Tap(game, "LevelComplete/btnContinue"));
    game.driver().Wait(0.5); // long enough for the notice, which must not come again
    EXPECT_EQ(Stack(game), Json{"GameScreen"}) << "the notice comes once";
}

TEST(ContinueButton, TheNoticeNeverComesAgainInALaterRun) {
    // Returning gives back a function that fills the store, so it is called here and the flag
    // added after it. With 20 levels started the count alone would bring the notice; only the flag
    // holds it back.
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        Returning({.episode = 1, .level = 8, .levelsStarted = 20})(prefs);
        prefs.SetInt(LevelComplete::_AdRequestPanelShownPrefs, 1);
    }});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(SpellAnswer(game));
    ASSERT_TRUE(Continue(game));
    EXPECT_EQ(Stack(game), Json{"GameScreen"});
}

TEST(PlayClock, TurnsTheMinuteAfterFiftyNineSecondsAndRunsOnAcrossLevels) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 2})});
    ASSERT_TRUE(OpenGame(game));
    // The clock has been running since the game opened, and the sums below need it to start from
    // zero.
    TimerManager::GetInstance()->ResetTime(); // from a known moment on
    game.driver().Wait(59.9);
    // Seconds are cut off, not rounded: 59.9 reads as 00:59, and 0.2 s later 60.1 reads as 01:00.
    EXPECT_EQ(game.text("GameScreen/TimerText"), "00:59");
    game.driver().Wait(0.2); // across the minute
    EXPECT_EQ(game.text("GameScreen/TimerText"), "01:00");
    ASSERT_TRUE(SpellAnswer(game));
    ASSERT_TRUE(Continue(game));
    game.driver().Wait(10);
    // 60.1 + 10 makes 70.1, so the solve and Continue may add less than 0.9 s before the text
    // would turn to 01:11.
    EXPECT_EQ(game.text("GameScreen/TimerText"), "01:10") << "a new level does not reset it";
}

TEST(PlayClock, CrossingTheLimitStopsItAndTheNoticeSaysHowLong) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 2})});
    ASSERT_TRUE(OpenGame(game));
    TimerManager::GetInstance()->ResetTime(); // from a known moment on
    // Makes 125.5 s, shown as 02:05. The half second keeps the reading clear of the turn to the
    // next second, whatever a frame adds.
    game.driver().Wait(2 * 60 + 5.5);
    TimerManager::GetInstance()->TimerLimitCrossed();
    game.driver().Frames(1);
    EXPECT_EQ(game.text("TimerAdPanel/card/TimerText"), "02:05");
    EXPECT_EQ(game.text("TimerAdPanel/card/MessageText"),
              "You have spend 2 minutes 5 seconds for this level. This is higher than the time a good player "
              "should "
              "take for this level.");
    // A clock still running would read 02:08 by now.
    game.driver().Wait(3);
    EXPECT_EQ(game.text("GameScreen/TimerText"), "02:05") << "stopped";
    ASSERT_TRUE(Tap(game, "TimerAdPanel/card/btnOk"));
    EXPECT_TRUE(game.driver().Matches("TimerAdPanel", true).empty());
    // Runs on from where it stopped: 125.5 + 1.05 = 126.55, shown as 02:06. Had the time under the
    // notice counted, it would be 3 s more.
    game.driver().Wait(1.05);
    EXPECT_EQ(game.text("GameScreen/TimerText"), "02:06") << "running again";
}

struct NoticeCase {
    const char* what;
    int minute, second;
    const char* start; // the message up to its ending
    // Whether "seconds" has its s; the minutes are written out in start.
    bool plural;
};
void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.what;
}

class TimeNotice : public testing::TestWithParam<NoticeCase> {};

TEST_P(TimeNotice, SaysTheMinutesAndSecondsSpent) {
    const NoticeCase& c = GetParam();
    const std::string ending =
        std::string(c.plural ? " seconds" : " second") +
        " for this level. This is higher than the time a good player should take for this level.";
    EXPECT_EQ(TimerAdPanel::Message(c.minute, c.second), c.start + ending);
}

// With no minutes the message names only the seconds. One minute is "minute", two are "minutes",
// and 0 seconds takes the singular just as 1 does. The text is compared letter by letter, so these
// rows change together with the message.
INSTANTIATE_TEST_SUITE_P(Cases, TimeNotice,
                         testing::Values(NoticeCase{"no time at all", 0, 0, "You have spend 0", false},
                                         NoticeCase{"one second", 0, 1, "You have spend 1", false},
                                         NoticeCase{"two seconds", 0, 2, "You have spend 2", true},
                                         NoticeCase{"one minute", 1, 30, "You have spend 1 minute 30", true},
                                         NoticeCase{"two minutes flat", 2, 0, "You have spend 2 minutes 0",
                                                    false}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

} // namespace
