/*
 * Solves levels in a running game and checks the level-complete screen that follows: two bars that
 * move by one step, and the button offered beside them. Tests start from a saved position, solve
 * the level and look at the screen once the movement has ended; the table of levels also reads the
 * bars near its start. A full five-step bar puts a claim in place of the next-level button, and
 * the claim opens either a riddle or the prize wheel, as ShowingSpinner tells.
 */
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "platform/ui/Slider.h"
#include "rewards/RiddleAndSpinnerProgress.h"

namespace {

using namespace LevelPlayer;
using namespace GameTest;

constexpr const char* kRiddleBar = "LevelComplete/rewardProgress/riddleProgress/RiddleProgressSlider";
constexpr const char* kRiddleText = "LevelComplete/rewardProgress/riddleProgress/LoadingRiddleText";
constexpr const char* kBonusBar = "LevelComplete/rewardProgress/rewardTrack/ProgressSlider";
constexpr const char* kClaim = "LevelComplete/rewardProgress/rewardTrack/ClaimButton";
constexpr const char* kContinue = "LevelComplete/btnContinue";
constexpr const char* kNext = "LevelComplete/rewardProgress/rewardTrack/btnNextLevel";

// Gives -1 unless exactly one object matches. No expected step is below 0, so a missing or doubled
// bar fails the comparison without a null access.
float Value(Game& game, const char* bar) {
    auto found = game.driver().Matches(bar, false);
    return found.size() == 1 ? found.front()->GetComponent<ff::Slider>()->value() : -1;
}

void Solve(Game& game) {
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(0.2); // the bars are set as the screen's sequence begins
}

// In these rows the five-step bar starts at (level - 1) % 5: level 13 gives 2, level 10 gives 4,
// and 4 is what brings a claim. The riddle bar starts at level % 7, so 13 gives 6 and fills to 7,
// which makes the riddle ready; the end of an episode, level 20, starts it at 0 instead.
struct BarCase {
    const char* what;
    int episode, level; // the level solved
    float riddleFrom;   // the riddle bar's step before it moves (of 7)
    bool riddleReady;
    float bonusFrom; // the five-step bar's step before it moves
    bool claim;
    bool wheel;
};
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.what;
}

class RewardBars : public testing::TestWithParam<BarCase> {};

TEST_P(RewardBars, MoveOneStepForTheLevelJustSolvedAndOfferTheMilestone) {
    const BarCase c = GetParam();
    Game game({.earlierRun = Returning({.episode = c.episode, .level = c.level})});
    ASSERT_TRUE(OpenGame(game));
    Solve(game);
    // The bars are already moving after 0.2 s, about a fifth of a step, so the tolerance here is
    // wider than after the movement.
    EXPECT_NEAR(Value(game, kRiddleBar), c.riddleFrom, 0.35f);
    EXPECT_NEAR(Value(game, kBonusBar), c.bonusFrom, 0.35f);
    EXPECT_EQ(game.text(kRiddleText), "Loading riddle");
    EXPECT_EQ(Active(game, kNext), !c.claim) << "a milestone offers its claim in its place";
    // Until the bar arrives, a milestone shows neither the claim nor the next-level button;
    // Continue is the way on.
    EXPECT_FALSE(Active(game, kClaim));
    EXPECT_TRUE(Active(game, kContinue)) << "the player can always go on";
    game.driver().Wait(1.2);
    EXPECT_NEAR(Value(game, kRiddleBar), c.riddleFrom + 1, 0.1f) << "one step in about a second";
    EXPECT_NEAR(Value(game, kBonusBar), c.bonusFrom + 1, 0.1f);
    EXPECT_EQ(game.text(kRiddleText), c.riddleReady ? "Riddle ready" : "Loading riddle");
    EXPECT_EQ(Active(game, kClaim), c.claim);
    EXPECT_EQ(Active(game, kNext), !c.claim);
    EXPECT_TRUE(Active(game, kContinue));
    EXPECT_EQ(RiddleAndSpinnerProgress::GetInstance()->ShowingSpinner, c.wheel);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RewardBars,
    testing::Values(BarCase{"level 4, a riddle step", 1, 4, 4, false, 3, false, false},
                    BarCase{"level 5, the riddle milestone", 1, 5, 5, false, 4, true, false},
                    BarCase{"level 6, the riddle ready next", 1, 6, 6, true, 0, false, false},
                    BarCase{"level 10, the wheel milestone", 1, 10, 3, false, 4, true, true},
                    BarCase{"level 13, a wheel step", 1, 13, 6, true, 2, false, true},
                    BarCase{"level 15, back on the riddles", 1, 15, 1, false, 4, true, false},
                    BarCase{"level 20, the end of an episode", 1, 20, 0, false, 4, true, true},
                    BarCase{"level 27, the second episode", 2, 7, 0, false, 1, false, false}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(RewardBarsInARow, AfterTheWheelTrackTheNextRiddleMilestoneIsARiddleAgain) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 13})});
    ASSERT_TRUE(OpenGame(game));
    // Indexed by level - 13. One running game carries the state from level to level, which
    // separate cases from saved positions would not show.
    const bool wheel[] = {true, true, false};
    for (int level = 13; level <= 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Solve(game);
        game.driver().Wait(1.2);
        EXPECT_EQ(RiddleAndSpinnerProgress::GetInstance()->ShowingSpinner, wheel[level - 13]);
        EXPECT_EQ(Active(game, kClaim), level == 15);
        if (level < 15) {
            ASSERT_TRUE(Continue(game));
        }
    }
}

TEST(RewardBarsClaim, TheClaimIsTakenOnceAndTheWayOnStaysOpen) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 5})});
    ASSERT_TRUE(OpenGame(game));
    Solve(game);
    game.driver().Wait(1.2);
    ASSERT_TRUE(Tap(game, kClaim));
    ASSERT_TRUE(WaitForTappable(game, "RiddlePopup"));
    EXPECT_EQ(game.state()["riddle"]["open"], true) << "a riddle milestone asks a riddle";
    game.driver().KeyBack();
    game.driver().Wait(0.5);
    EXPECT_EQ(game.state()["riddle"]["open"], false);
    // After the riddle is closed the claim does not return; the next-level button takes its place.
    EXPECT_FALSE(Active(game, kClaim));
    EXPECT_TRUE(Active(game, kNext));
    ASSERT_TRUE(Tap(game, kNext)) << "the row's own way on";
    ASSERT_TRUE(WaitForScreen(game, "GameScreen"));
    // Braces make a JSON array of one entry: no popup or finished screen may remain beneath the
    // game screen.
    EXPECT_EQ(game.state()["screenStack"], (nlohmann::json{"GameScreen"}));
    EXPECT_EQ(game.state()["position"]["level"], 6);
}

TEST(RewardBarsClaim, AWheelMilestoneOpensThePrizeWheel) {
    Game game({.earlierRun = Returning({.episode = 1, .level = 10})});
    ASSERT_TRUE(OpenGame(game));
    Solve(game);
    game.driver().Wait(1.2);
    EXPECT_FALSE(Active(game, "WheelPopup"));
    ASSERT_TRUE(Tap(game, kClaim));
    ASSERT_TRUE(WaitForTappable(game, "WheelPopup/card/btnSpin"));
    EXPECT_TRUE(Active(game, "WheelPopup/card/btnSpin"));
}

} // namespace
