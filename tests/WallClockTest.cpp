/*
 * Drives the wall clock through its system, manual and real-time modes and compares the local
 * times it reports. The clock is set through static calls, so the fixture puts the system mode and
 * steady source back after each test. Tests of elapsed time swap in a steady clock that moves only
 * when they move it, which keeps the expected values exact.
 */
#include "platform/services/WallClock.h"

#include "platform/services/DateTimeCode.h"

#include "LocalDateTimePrint.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace ff {
namespace {

using namespace std::chrono_literals;

// Shared with FakeSteady because the clock takes a plain function pointer, which cannot carry
// state of its own.
std::chrono::steady_clock::time_point g_fakeSteady{};
std::chrono::steady_clock::time_point FakeSteady() {
    return g_fakeSteady;
}

class WallClockTest : public testing::Test {
protected:
    void TearDown() override {
        WallClock::UseSystem();
        WallClock::SetSteadySource(nullptr);
    }
    // Fixes the zone before each test body, since the spring change test depends on Stockholm's
    // rules.
    ScopedEnv _zone{"TZ", "Europe/Stockholm"};
};

TEST_F(WallClockTest, ManualClockMovesOnlyWhenTold) {
    const LocalDateTime start{2026, 12, 31, 23, 59, 58, 0};
    WallClock::SetControlled(start, ClockMode::Manual);
    EXPECT_EQ(WallClock::Mode(), ClockMode::Manual);
    EXPECT_EQ(WallClock::Now(), start);
    EXPECT_EQ(WallClock::Now(), start);

    WallClock::Advance(1.5);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2026, 12, 31, 23, 59, 59, 500}));
    WallClock::Advance(0.5);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2027, 1, 1, 0, 0, 0, 0}));
    // Two days back from midnight on 1 January lands on 30 December, so negative steps cross the
    // year too.
    WallClock::Advance(-86400 * 2);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2026, 12, 30, 0, 0, 0, 0}));
}

TEST_F(WallClockTest, ManualClockCrossesTheSpringChangeLikeARealOne) {
    WallClock::SetControlled(LocalDateTime{2026, 3, 29, 1, 59, 30, 0}, ClockMode::Manual);
    // Clocks in Stockholm jump from 02:00 to 03:00 that night, so 60 real seconds after 01:59:30
    // is 03:00:30, not 02:00:30.
    WallClock::Advance(60);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2026, 3, 29, 3, 0, 30, 0}));
}

TEST_F(WallClockTest, RealTimeClockAddsElapsedTimeToAdvances) {
    // The starting value is arbitrary: only the steady time passed since SetControlled counts.
    g_fakeSteady = std::chrono::steady_clock::time_point(100s);
    WallClock::SetSteadySource(&FakeSteady);
    const LocalDateTime start{2026, 6, 1, 12, 0, 0, 0};
    WallClock::SetControlled(start, ClockMode::RunsWithRealTime);
    EXPECT_EQ(WallClock::Now(), start);

    g_fakeSteady += 2500ms;
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2026, 6, 1, 12, 0, 2, 500}));
    // The step adds to the 2.5 s already elapsed: 12:00:02.500 less a minute is 11:59:02.500.
    WallClock::Advance(-60);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2026, 6, 1, 11, 59, 2, 500}));
}

TEST_F(WallClockTest, ControlledWithoutStartBeginsFromNowAndHolds) {
    WallClock::SetControlled(std::nullopt, ClockMode::Manual);
    const LocalDateTime first = WallClock::Now();
    EXPECT_EQ(WallClock::Now(), first);
    WallClock::Advance(90);
    EXPECT_DOUBLE_EQ(DateTimeCode::SecondsBetween(first, WallClock::Now()), 90);
}

TEST_F(WallClockTest, BackToSystemIgnoresAdvance) {
    WallClock::SetControlled(LocalDateTime{1999, 1, 1, 0, 0, 0, 0}, ClockMode::Manual);
    WallClock::UseSystem();
    EXPECT_EQ(WallClock::Mode(), ClockMode::System);
    // A billion seconds is nearly 32 years, so a step that still took effect would pull a date in
    // the 2020s back into the 1990s.
    WallClock::Advance(-1e9);
    EXPECT_GT(WallClock::Now().year, 2020);
}

} // namespace
} // namespace ff
