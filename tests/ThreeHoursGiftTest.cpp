/*
 * Exercises a gift that becomes ready after three hours, 10800 seconds, counted both in play and
 * away from the game. The game stores the whole seconds passed, a flag and the moment it was left;
 * on return the wait is 10800 less the seconds passed and less the time away, held between 0 and
 * 10800. The tests write those three values as an earlier run would, or shift the wall clock, and
 * then compare the state, the label and the button, which must agree.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/WallClock.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "rewards/ThreeHoursGiftObject.h"

namespace {

constexpr const char* kLabel = "giftEntry/TimerText";
constexpr const char* kButton = "giftEntry/btnGift";

// A path that cannot be dumped reads as not interactable.
bool Interactable(Game& game, const std::string& path) {
    auto dump = game.driver().Dump(path);
    return dump.ok() && dump.output["interactable"] == true;
}

double SecondsLeft(Game& game) {
    return game.state()["gift"]["secondsLeft"].get<double>();
}

// Gives a moment relative to the wall clock in the text form the game stores. A negative number
// lies in the past: -900 is a quarter of an hour ago.
std::string MomentText(double secondsFromNow) {
    const ff::LocalDateTime at = ff::DateTimeCode::AddSeconds(ff::WallClock::Now(), secondsFromNow);
    return ff::DateTimeCode::ToText(ff::DateTimeCode::Encode(at));
}

// What an earlier run left: the seconds that had passed and when it left.
struct Left {
    int passed;
    std::string moment;
};
// The three values belong together. The flag is 1 once a run has been left, so without it the game
// would count as a first run and ignore the time away.
void Store(ff::PrefsStore& p, const Left& left) {
    p.SetInt(ThreeHoursGiftManager::_timeSpendAfterGiftClaimed, left.passed);
    p.SetInt(ThreeHoursGiftManager::_isVeryFirstGame, 1);
    p.SetString(ThreeHoursGiftManager::LastRewardedTime, left.moment);
}

TEST(ThreeHoursGift, LabelHasAZeroBeforeTheHourAndTwoDigitMinutesAndSeconds) {
    EXPECT_EQ(ThreeHoursGiftObject::Label(3, 0, 0), "03:00:00");
    EXPECT_EQ(ThreeHoursGiftObject::Label(1, 45, 9), "01:45:09");
    EXPECT_EQ(ThreeHoursGiftObject::Label(0, 10, 59), "00:10:59");
}

TEST(ThreeHoursGift, TheFirstStartCountsThreeHoursAndAQuitStoresWhatPassed) {
    auto dir = std::make_shared<ff::TempDir>("gift");
    {
        Game game({.dataDir = dir});
        game.driver().Frames(2);
        EXPECT_EQ(game.state()["gift"]["ready"], false);
        EXPECT_NEAR(SecondsLeft(game), 10800, 0.1);
        EXPECT_EQ(game.text(kLabel), "03:00:00");
        EXPECT_FALSE(Interactable(game, kButton));
        EXPECT_FALSE(game.prefs().HasKey(ThreeHoursGiftManager::_isVeryFirstGame))
            << "nothing is stored before leaving";
        game.driver().Wait(1);
        EXPECT_EQ(game.text(kLabel), "02:59:59");
        // With the second before it this makes 600 seconds of play, the figure the next run finds
        // stored.
        game.driver().Wait(599);
        EXPECT_NEAR(SecondsLeft(game), 10200, 0.1);
    }
    Game again({.earlierRun =
                    [](ff::PrefsStore& p) {
                        EXPECT_NEAR(p.GetInt(ThreeHoursGiftManager::_timeSpendAfterGiftClaimed), 600, 1)
                            << "the seconds passed, not those left";
                        EXPECT_EQ(p.GetInt(ThreeHoursGiftManager::_isVeryFirstGame), 1);
                        // The moment has to be readable, as it is dereferenced just below.
                        EXPECT_TRUE(
                            ff::DateTimeCode::FromText(p.GetString(ThreeHoursGiftManager::LastRewardedTime)));
                        // Each run's clock starts at the machine's, so it is set from what
                        // the first run stored: the player comes back ten minutes after it.
                        const auto left = ff::DateTimeCode::Decode(*ff::DateTimeCode::FromText(
                            p.GetString(ThreeHoursGiftManager::LastRewardedTime)));
                        // Moves the clock to exactly ten minutes after the stored moment, wherever
                        // it starts. If it stands 600 seconds before that moment, the difference
                        // is -600 and the clock advances by 1200.
                        ff::WallClock::Advance(600 -
                                               ff::DateTimeCode::SecondsBetween(*left, ff::WallClock::Now()));
                    },
                .dataDir = dir});
    again.driver().Frames(2);
    // Ten minutes played and ten minutes away leave 9600 seconds.
    EXPECT_NEAR(SecondsLeft(again), 10800 - 600 - 600, 1);
}

struct ReturnCase {
    const char* what;
    int passed;               // stored when the player left
    double awaySeconds;       // how long ago that was (negative: the clock went back)
    const char* storedMoment; // nullptr: that moment; otherwise this text is stored
    double secondsLeft;       // after the return; 0 when the gift is ready
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.what;
}

class ReturnAfterAQuit : public testing::TestWithParam<ReturnCase> {};

// Each row starts a game from a stored state and looks at it after two frames. The one-second
// tolerance leaves room for those frames.
TEST_P(ReturnAfterAQuit, AddsTheTimeAwayToWhatHadPassed) {
    const ReturnCase& c = GetParam();
    Game game({.earlierRun = [&](ff::PrefsStore& p) {
        // A stored text takes precedence over the time away, which is then unused. The sign is
        // turned because the row counts backwards from now.
        Store(p, {c.passed, c.storedMoment ? std::string(c.storedMoment) : MomentText(-c.awaySeconds)});
    }});
    game.driver().Frames(2);
    const bool ready = c.secondsLeft == 0;
    EXPECT_EQ(game.state()["gift"]["ready"], ready);
    if (ready) {
        EXPECT_EQ(game.text(kLabel), "Claim");
        EXPECT_TRUE(Interactable(game, kButton));
    } else {
        EXPECT_NEAR(SecondsLeft(game), c.secondsLeft, 1);
        EXPECT_FALSE(Interactable(game, kButton));
    }
}

// The first row works out as 10800 - 1800 - 2700 = 6300. In the second, 9600 + 1500 passes 10800,
// so the gift is ready. A clock set back ten minutes gives 3600 - 600 = 3000 passed and 7800 left,
// while a year back is held at 10800. Stored seconds outside the range count as 0, but the time
// away still applies: 10800 - 600 = 10200.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnAfterAQuit,
    testing::Values(ReturnCase{"two and a half hours left back forty five minutes later", 1800, 2700, nullptr,
                               6300},
                    ReturnCase{"twenty minutes left back twenty five minutes later", 9600, 1500, nullptr, 0},
                    ReturnCase{"a clock set back a little lengthens the wait", 3600, -600, nullptr, 7800},
                    ReturnCase{"a clock set back a year waits three hours not more", 3600, -365 * 86400.0,
                               nullptr, 10800},
                    ReturnCase{"a clock moved on years makes it ready", 0, 20 * 365 * 86400.0, nullptr, 0},
                    ReturnCase{"an unreadable moment counts no time away", 1800, 0, "yesterday", 9000},
                    ReturnCase{"a moment past year 9999 counts no time away", 1800, 0, "-1", 9000},
                    ReturnCase{"stored seconds below zero read as none", -50, 600, nullptr, 10200},
                    ReturnCase{"stored seconds past three hours read as none", 999999, 600, nullptr, 10200}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// One frame is enough: the bad text is replaced at the start, without waiting for a pause or a
// quit.
TEST(ThreeHoursGift, AnUnreadableMomentIsWrittenAnew) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { Store(p, {1800, "not a moment"}); }});
    game.driver().Frames(1);
    EXPECT_TRUE(ff::DateTimeCode::FromText(game.prefs().GetString(ThreeHoursGiftManager::LastRewardedTime)));
}

TEST(ThreeHoursGift, APauseCountsTheTimeAwayAndTheLabelFollowsOnResume) {
    Game game;
    game.driver().Wait(60);
    game.driver().Pause(2 * 3600);
    const double left = SecondsLeft(game);
    // A minute of play and two hours away leave 3540 seconds. Storing whole seconds can drop a
    // fraction of one, hence the tolerance just above 1.
    EXPECT_NEAR(left, 3600 - 60, 1.1) << "the whole seconds passed are stored";
    const int s = int(left);
    EXPECT_EQ(game.text(kLabel), ThreeHoursGiftObject::Label(s / 3600, s % 3600 / 60, s % 60));
    // The hour away is longer than the 3540 seconds left, so the gift becomes ready during this
    // pause.
    game.driver().Pause(3600);
    game.driver().Frames(2);
    EXPECT_EQ(game.state()["gift"]["ready"], true);
    EXPECT_EQ(game.text(kLabel), "Claim");
    EXPECT_EQ(game.prefs().GetInt(ThreeHoursGiftManager::_isVeryFirstGame), 1);
}

TEST(ThreeHoursGift, AGiftReadyInTheFirstRunBeforeAnyPauseIsCountedAgainOnResume) {
    Game game;
    game.driver().Frames(1);
    // Shortens the wait directly instead of playing three hours; the three seconds that follow
    // then run past it.
    ThreeHoursGiftManager::GetInstance()->RemainingTimeInSecs = 2;
    game.driver().Wait(3);
    ASSERT_EQ(game.state()["gift"]["ready"], true);
    game.driver().Pause(10);
    game.driver().Frames(2);
    // Nothing was stored when it left, and the first run counts no time away.
    EXPECT_EQ(game.state()["gift"]["ready"], false);
    EXPECT_NEAR(SecondsLeft(game), 10800, 0.1);
}

TEST(ThreeHoursGift, AClaimPaysFifteenOnceAndStartsThreeHoursAgain) {
    // 10000 seconds passed and 900 away make 10900, just over the three hours, so the gift is
    // ready at the start.
    Game game({.earlierRun = [](ff::PrefsStore& p) { Store(p, {10000, MomentText(-900)}); }});
    game.driver().Wait(1);
    ASSERT_EQ(game.text(kLabel), "Claim");
    const int before = game.state()["coins"].get<int>();
    game.driver().Tap(kButton);
    // The second tap must find the button already closed. The balance at the end, up by 15 and not
    // 30, shows that it paid nothing.
    game.driver().Tap(kButton);
    EXPECT_FALSE(Interactable(game, kButton));
    EXPECT_EQ(game.state()["gift"]["ready"], false);
    EXPECT_NEAR(SecondsLeft(game), 10800, 0.1);
    EXPECT_EQ(game.text(kLabel), "03:00:00") << "no Claim on a button that takes no tap";
    game.driver().Wait(1);
    EXPECT_EQ(game.text(kLabel), "02:59:59");
    game.driver().Wait(5); // the coins have flown to the balance
    EXPECT_EQ(game.state()["coins"], before + 15);
}

} // namespace

namespace {

// The label counts the gift's own seconds: after ten minutes of play it
// reads ten minutes less, and in every frame it says Claim exactly when the
// button takes a tap and the gift is ready; a waiting gift never reads
// 00:00:00.
TEST(ThreeHoursGift, TheLabelCountsRealSecondsAndSaysClaimExactlyWhenTheGiftIsReady) {
    // Leaves 605 seconds, so that ten minutes of play end about five seconds before the gift is
    // ready.
    Game game({.earlierRun = [](ff::PrefsStore& p) { Store(p, {10800 - 605, MomentText(0)}); }});
    game.driver().Frames(2);
    ASSERT_NEAR(SecondsLeft(game), 605, 1);
    game.driver().Wait(600);
    const double left = SecondsLeft(game);
    ASSERT_GT(left, 1);
    // The label rounds up, so 4.2 seconds read as 5 and zero is not shown while any time is left.
    // The tiny subtraction keeps a float error just above 5 from reading as 6.
    EXPECT_EQ(game.text(kLabel), ThreeHoursGiftObject::Label(0, 0, int(std::ceil(left - 1e-6))))
        << left << " s left";
    bool sawClaim = false;
    // At sixty frames a second this covers eight seconds, more than the five or so left, so the
    // loop crosses the change from waiting to ready.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.driver().Frames(1);
        const bool ready = game.state()["gift"]["ready"].get<bool>();
        const std::string label = game.text(kLabel);
        ASSERT_EQ(label == "Claim", ready) << "frame " << frame << ": " << label;
        ASSERT_EQ(Interactable(game, kButton), ready) << "frame " << frame;
        ASSERT_NE(label, "00:00:00") << "frame " << frame;
        sawClaim = sawClaim || ready;
    }
    // Without this, a gift that never became ready would satisfy all the checks in the loop.
    EXPECT_TRUE(sawClaim);
}

} // namespace
