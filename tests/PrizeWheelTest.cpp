/*
 * Plays the prize wheel in a running game: the entry button with its cooldown, the spin, the
 * payout, and the extra spin earned by watching a video. Most tests open the popup directly, spin
 * until the state dump says the wheel is at rest, then work out the expected prize from the
 * resting angle, because where it stops is not fixed in advance. Two tables pin the
 * angle-to-segment rule and the cooldown label on their own. Tests about videos use a scripted
 * service and report the video's end themselves. Coins are compared with the opening balance of
 * 100.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "ScriptedVideoService.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/AudioMixer.h"
#include "rewards/SpinnerTimerButtonTimeValue.h"
#include "rewards/WheelRewardResult.h"
#include "rewards/WheelSpinnerManager.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

namespace {

using Report = ScriptedVideoService::Report;
using namespace GameTest;

constexpr const char* kPopup = "Canvas/WheelPopup";
constexpr const char* kWinPanel = "WheelPopup/card/WinPanel";
constexpr const char* kAmount = "WheelPopup/card/WinPanel/AmountText";
constexpr const char* kSpinAgain = "WheelPopup/card/WinPanel/btnSpinAgain";
constexpr const char* kNotice = "WheelPopup/card/WinPanel/WinAnimAdNotAvailableText";
constexpr const char* kEntryLabel = "spinnerEntry/TimerText";

// A dump that fails, as for a path that matches nothing, counts as not interactable.
bool Interactable(Game& game, const std::string& path) {
    auto dump = game.driver().Dump(path);
    return dump.ok() && dump.output["interactable"] == true;
}

int Coins(Game& game) {
    return game.state()["coins"].get<int>();
}

// Both the clip and the object that played it must match, since the same tick sound comes from two
// sources. The log keeps growing until it is cleared, so clear it before the stretch to be
// counted.
int Plays(const std::string& clip, const std::string& source) {
    const auto& log = ff::AudioMixer::Current().playLog();
    return int(std::count_if(log.begin(), log.end(), [&](const ff::AudioPlayRecord& r) {
        return r.clip == clip && r.source == source;
    }));
}

// Opens the wheel the way the progress bars do, and lets it draw itself.
void OpenWheel(Game& game) {
    // Calling ShowSpinner skips the entry button, so the wheel opens without waiting out the
    // cooldown.
    game.driver().Wait(1);
    WheelSpinnerManager::GetInstance()->ShowSpinner();
    game.driver().Frames(2);
}

// Frames until the spin's result is taken; the seconds it took.
double SpinToRest(Game& game) {
    // Time is counted in frames of a sixtieth of a second, so 300 frames make 5 s. The limit of 30
    // s keeps a wheel that does not stop from hanging the test.
    double seconds = 0;
    while (game.state()["wheel"]["spinning"] == true && seconds < 30) {
        game.driver().Frames(1);
        seconds += 1.0 / 60;
    }
    return seconds;
}

// Uses the game's own SegmentAt, which the RestingAngle table checks against fixed numbers. The
// result refers into AllRewards itself, so a change to that list changes what it reads; at()
// throws on an index out of range.
const WheelSpinnerReward& RewardAt(float angle) {
    const WheelRewardResult* result = WheelRewardResult::GetInstance();
    return result->AllRewards.at(
        std::size_t(WheelRewardResult::SegmentAt(angle, int(result->AllRewards.size()))));
}

struct AngleCase {
    const char* what;
    float angle;
    int segment;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.what;
}

class RestingAngle : public testing::TestWithParam<AngleCase> {};

// Eight segments span 45 degrees each, and the index falls as the angle grows. A boundary belongs
// to the segment that ends there: 45 gives 7 and 45.5 gives 6; 180 gives 4 and 180.5 gives 3.
// Angles wrap around first, so 360 counts as 0 and gives 7, -45 counts as 315 and gives 1, and 405
// counts as 45 and gives 7.
TEST_P(RestingAngle, PicksTheSegmentUnderThePointerOfEight) {
    EXPECT_EQ(WheelRewardResult::SegmentAt(GetParam().angle, 8), GetParam().segment);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestingAngle,
    testing::Values(AngleCase{"exactly zero closes the last segment", 0, 7}, AngleCase{"ten", 10, 7},
                    AngleCase{"forty five ends the last segment", 45, 7},
                    AngleCase{"just past forty five", 45.5f, 6}, AngleCase{"half a turn", 180, 4},
                    AngleCase{"just past half a turn", 180.5f, 3}, AngleCase{"three hundred fifteen", 315, 1},
                    AngleCase{"just past three hundred fifteen", 315.5f, 0},
                    AngleCase{"three hundred fifty nine", 359, 0}, AngleCase{"a full turn", 360, 7},
                    AngleCase{"below zero", -45, 1}, AngleCase{"past a full turn", 405, 7}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

struct LabelCase {
    const char* what;
    float remaining;
    const char* shown;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.what;
}

class CooldownLabel : public testing::TestWithParam<LabelCase> {};

// Fractions of a second are dropped, not rounded: 599.9 reads 00:09:59 and 61.5 reads 00:01:01.
// The ready label takes over at one second, not at zero, so 1.5 still reads 00:00:01 while 1 reads
// "Spin".
TEST_P(CooldownLabel, ShowsHoursAsZeroThenMinutesAndSeconds) {
    Game game; // the ready label is the language's
    EXPECT_EQ(SpinnerTimerButtonTimeValue::Label(GetParam().remaining), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CooldownLabel,
                         testing::Values(LabelCase{"a fresh start", 903, "00:15:03"},
                                         LabelCase{"just pressed", 900, "00:15:00"},
                                         LabelCase{"fourteen minutes five", 845, "00:14:05"},
                                         LabelCase{"ten minutes and a fraction", 600.2f, "00:10:00"},
                                         LabelCase{"under ten minutes", 599.9f, "00:09:59"},
                                         LabelCase{"a minute and a half second", 61.5f, "00:01:01"},
                                         LabelCase{"just over a second", 1.5f, "00:00:01"},
                                         LabelCase{"one second", 1, "Spin"},
                                         LabelCase{"overdue", -20, "Spin"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(PrizeWheel, TheEntryWaitsOutTheFirstCooldownThenOpensTheWheelAndRestartsIt) {
    Game game;
    game.driver().Frames(1);
    // One frame has already run, so the value is slightly under 903; the tolerance allows for it.
    // After the further second about 901.98 is left, which the label cuts to 00:15:01.
    EXPECT_NEAR(game.state()["wheel"]["cooldown"].get<double>(), 903, 0.1) << "903 s after a fresh start";
    game.driver().Wait(1);
    EXPECT_EQ(game.text(kEntryLabel), "00:15:01");
    EXPECT_FALSE(Active(game, "spinnerEntry/SpinGlow"));
    auto early = game.driver().Tap("SpinnerButton");
    EXPECT_TRUE(early.output["hit"].is_null()) << "not ready: the button takes no tap";
    EXPECT_FALSE(Active(game, kPopup));

    // The cooldown runs while a level is played, too.
    game.driver().Tap("btnPlay");
    // With the frame and the second before it and the second after it, this wait brings the total
    // to just over 903 s, enough to end the first cooldown. Most of it passes inside the level, so
    // a cooldown that stood still there would leave the label counting.
    game.driver().Wait(901);
    game.driver().KeyBack();
    game.driver().Wait(1);
    EXPECT_EQ(game.text(kEntryLabel), "Spin");
    EXPECT_TRUE(Active(game, "spinnerEntry/SpinGlow"));
    EXPECT_EQ(game.state()["wheel"]["cooldown"], 0);

    game.driver().Tap("SpinnerButton");
    EXPECT_TRUE(Active(game, kPopup));
    EXPECT_TRUE(Interactable(game, "WheelPopup/card/btnSpin"));
    // The label is read a frame after the press, when a little less than 900 s remains, hence
    // 00:14:59 and not 00:15:00.
    game.driver().Frames(1);
    EXPECT_EQ(game.text(kEntryLabel), "00:14:59") << "a press restarts a 900 s cooldown";
    EXPECT_FALSE(Active(game, "spinnerEntry/SpinGlow"));
}

// The segments name the game's money, in the language of the moment.
TEST(PrizeWheel, TheSegmentsReadTheirCoinsInTheCurrentLanguage) {
    Game game;
    OpenWheel(game);
    const auto segments = [&] {
        std::vector<std::string> shown;
        for (int k = 0; k < 8; ++k)
            shown.push_back(game.text("wheel/rewardItem-" + std::to_string(k) + "/amount"));
        return shown;
    };
    std::vector<std::string> english, swedish;
    // The expected texts come from the reward list, in order, so changing a prize needs no change
    // here. Comparing whole lists also fails if the wheel holds other than eight rewards.
    for (const WheelSpinnerReward& reward : WheelRewardResult::GetInstance()->AllRewards) {
        english.push_back(std::to_string(reward.NumberOfRubies) + "\ncoins");
        swedish.push_back(std::to_string(reward.NumberOfRubies) + "\nmynt");
    }
    EXPECT_EQ(segments(), english);
    game.driver().Tap("btnClose");
    // The popup is given time to close before the language changes, and the texts are read again
    // after a new opening.
    game.driver().Wait(1);
    LocalizationManager::Instance()->SetLanguage("SV");
    WheelSpinnerManager::GetInstance()->ShowSpinner();
    game.driver().Frames(2);
    EXPECT_EQ(segments(), swedish);
}

TEST(PrizeWheel, ASpinRestsWherePhysicsPutsItTicksAndPaysThatSegmentOnce) {
    Game game;
    OpenWheel(game);
    // Drops what was played while the game started and the wheel opened, so that the counts below
    // cover this spin.
    ff::AudioMixer::Current().ClearPlayLog();
    game.driver().Tap("btnSpin");
    EXPECT_EQ(game.state()["wheel"]["spinning"], true);
    EXPECT_FALSE(Interactable(game, "WheelPopup/card/btnSpin"));
    game.driver().Tap("btnSpin");  // a second tap mid-spin is no second spin
    game.driver().Tap("btnClose"); // nor does closing take the result out of sight
    EXPECT_TRUE(Active(game, kPopup));

    const double seconds = SpinToRest(game);
    // A spin that does not end comes back from SpinToRest at about 30 s and fails the upper bound.
    EXPECT_GE(seconds, 4);
    EXPECT_LE(seconds, 8);
    // Read once and kept: it decides the expected prize and later shows that the wheel has not
    // drifted after stopping.
    const float angle = game.state()["wheel"]["angle"].get<float>();
    const WheelSpinnerReward& won = RewardAt(angle);
    EXPECT_TRUE(Active(game, kWinPanel));
    EXPECT_EQ(game.text(kAmount), won.TypeOfReward == Rewards::Ruby
                                      ? "Coins + " + std::to_string(won.NumberOfRubies)
                                      : std::string("Try Again"));
    EXPECT_EQ(Coins(game), 100) << "the coins come half a second after the result";
    // Covers the half second before the payout and the time the coins take to reach the balance.
    // The same balance is checked once more after closing, when a second payment would show.
    game.driver().Wait(3);
    EXPECT_EQ(Coins(game), 100 + won.NumberOfRubies);
    EXPECT_FLOAT_EQ(game.state()["wheel"]["angle"].get<float>(), angle) << "at rest";
    EXPECT_GT(Plays("Sounds/tick", "PrizeWheel"), 10) << "timed ticks while fast";
    EXPECT_GT(Plays("Sounds/tick", "Canvas/WheelPopup/card/pointer"), 0) << "the pegs' ticks when slow";

    game.driver().Tap("btnClose");
    EXPECT_FALSE(Active(game, kPopup));
    game.driver().Wait(2);
    EXPECT_EQ(Coins(game), 100 + won.NumberOfRubies) << "paid once";
}

struct TryAgainCase {
    const char* what;
    int count;
};
void PrintTo(const TryAgainCase& c, std::ostream* os) {
    *os << c.what;
}

class TryAgain : public testing::TestWithParam<TryAgainCase> {};

TEST_P(TryAgain, ShowsTryAgainAndPaysWhatTheSegmentHolds) {
    Game game;
    OpenWheel(game);
    // Every segment gets the same reward, so the outcome does not depend on where the wheel stops.
    // The text must read "Try Again" even when the segment holds coins: with a count of 3 the
    // balance ends at 103.
    for (WheelSpinnerReward& reward : WheelRewardResult::GetInstance()->AllRewards)
        reward = {Rewards::TryAgain, GetParam().count};
    game.driver().Tap("btnSpin");
    SpinToRest(game);
    game.driver().Wait(1);
    EXPECT_EQ(game.text(kAmount), "Try Again");
    EXPECT_EQ(Coins(game), 100 + GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Cases, TryAgain,
                         testing::Values(TryAgainCase{"nothing", 0}, TryAgainCase{"a consolation", 3}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(PrizeWheel, AVideoWatchedToTheEndGivesOneMoreSpinAndTheNextOpeningOffersItAgain) {
    Game game;
    ScriptedVideoService videos; // shows nothing: the test reports how the video ended
    OpenWheel(game);
    game.driver().Tap("btnSpin");
    SpinToRest(game);
    game.driver().Wait(1);
    // What the first spin pays may still be flying to the balance.
    const int afterFirst = 100 + RewardAt(game.state()["wheel"]["angle"].get<float>()).NumberOfRubies;

    // A video that some other screen asked for gives no spin.
    AdManager::OnRewardedFinishedEvent.Invoke(true);
    EXPECT_TRUE(Active(game, kWinPanel));
    EXPECT_FALSE(Interactable(game, "WheelPopup/card/btnSpin"));

    game.driver().Tap("btnSpinAgain");
    // Exactly one video was requested, by the button; the event raised above did not start one.
    ASSERT_EQ(videos.shows, 1);
    // The reward is reported before the closing, which is what earns the spin. The frame that
    // follows gives the game time to act on the reports.
    videos.RaiseOnThreads({Report::Rewarded, Report::Closed}, false);
    game.driver().Frames(1);
    EXPECT_FALSE(Active(game, kWinPanel));
    EXPECT_FALSE(Active(game, kSpinAgain));
    EXPECT_TRUE(Interactable(game, "WheelPopup/card/btnSpin"));
    // The other screen's video paid the wallet's 50; the wheel's own video
    // pays nothing until its spin does.
    const int beforeSecond = afterFirst + 50;
    game.driver().Wait(2);
    EXPECT_EQ(Coins(game), beforeSecond);

    game.driver().Wait(0.3); // the gate is open already; a settling moment
    // Kept so that the second result can be told from the first: a spin that left the wheel where
    // it was would otherwise pass as a win of the same segment.
    const float firstAngle = game.state()["wheel"]["angle"].get<float>();
    game.driver().Tap("btnSpin");
    EXPECT_EQ(game.state()["wheel"]["spinning"], true);
    SpinToRest(game);
    game.driver().Wait(3); // paid, and the coins flown to the balance
    const float secondAngle = game.state()["wheel"]["angle"].get<float>();
    EXPECT_NE(secondAngle, firstAngle);
    EXPECT_EQ(Coins(game), beforeSecond + RewardAt(secondAngle).NumberOfRubies);
    EXPECT_FALSE(Active(game, kSpinAgain)) << "one extra spin only";

    // The extra spin is limited to one for each opening, so closing and reopening must bring the
    // button back.
    game.driver().Tap("btnClose");
    WheelSpinnerManager::GetInstance()->ShowSpinner();
    game.driver().Frames(1);
    EXPECT_TRUE(game.driver().Dump(kSpinAgain).output["active"] == true)
        << "offered again on the next opening";
}

TEST(PrizeWheel, AVideoAskedForBeforeTheWheelClosedIsNotTakenForTheNextOpening) {
    Game game;
    ScriptedVideoService videos; // shows nothing: the test reports how the video ended
    OpenWheel(game);
    game.driver().Tap("btnSpin");
    SpinToRest(game);
    game.driver().Wait(1);
    game.driver().Tap("btnSpinAgain"); // a video that never reports back
    // Asking for a video holds up input for a while; the close button is tapped once taps are
    // taken again.
    WaitForInput(game);
    game.driver().Tap("btnClose");
    WheelSpinnerManager::GetInstance()->ShowSpinner();
    WaitForTappable(game, "WheelPopup/card/btnSpin");
    game.driver().Tap("btnSpin");
    SpinToRest(game);
    game.driver().Wait(1);

    // Both reports arrive while the second opening shows its own result, and neither was asked for
    // by that opening. Had one been accepted, the win panel would be gone and the spin button
    // live, as after a video watched to the end.
    AdManager::OnRewardedFinishedEvent.Invoke(true); // the shop's video, say
    videos.RaiseOnThreads({Report::Rewarded, Report::Closed}, false); // and the old one, late
    game.driver().Frames(2);
    EXPECT_TRUE(Active(game, kWinPanel));
    EXPECT_FALSE(Interactable(game, "WheelPopup/card/btnSpin"));
}

TEST(PrizeWheel, AVideoClosedEarlyClosesTheWheel) {
    Game game;
    ScriptedVideoService videos; // shows nothing: the test reports how the video ended
    OpenWheel(game);
    game.driver().Tap("btnSpin");
    SpinToRest(game);
    game.driver().Wait(1);
    game.driver().Tap("btnSpinAgain");
    videos.RaiseOnThreads({Report::Closed}, false);
    // A reward may still arrive shortly after the closing report, so the video counts as
    // unrewarded only when the grace period is over. The extra 0.1 s steps past that limit.
    game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.1);
    EXPECT_FALSE(Active(game, kPopup));
    EXPECT_EQ(game.driver().Dump(kWinPanel).output["active"], false);
}

TEST(PrizeWheel, WithNoVideoTheNoticeShowsAndTheWheelClosesAndANewOpeningStartsClean) {
    Game game;
    OpenWheel(game);
    game.driver().Tap("btnSpin");
    SpinToRest(game);
    game.driver().Wait(1);
    AdRequestHandler::LastRewardedAdViewedTime = 0; // a video was just shown: none for a minute
    game.driver().Tap("btnSpinAgain");
    EXPECT_TRUE(Active(game, kNotice));
    // The two waits straddle the two-second limit: at 1.9 s the popup must still be open, at 2.1 s
    // it must be closed.
    game.driver().Wait(1.9);
    EXPECT_TRUE(Active(game, kPopup));
    game.driver().Wait(0.2); // across the notice's two seconds
    EXPECT_FALSE(Active(game, kPopup));

    WheelSpinnerManager::GetInstance()->ShowSpinner();
    game.driver().Frames(1);
    EXPECT_TRUE(Active(game, kPopup));
    // The notice was showing when the wheel closed, so the new opening has to start with it
    // switched off and the spin button live.
    EXPECT_EQ(game.driver().Dump(kNotice).output["active"], false) << "no stale notice";
    EXPECT_TRUE(Interactable(game, "WheelPopup/card/btnSpin"));
}

} // namespace
