/*
 * Tells the game's time from one process-wide, mutex-guarded state. Now and NowCode both convert
 * what NowUtcTicks returns, which is either the system clock or a start moment plus the ticks
 * added by Advance and, when running with real time, the steady time elapsed since SetControlled.
 */
#include "platform/services/WallClock.h"

#include "platform/services/DateTimeCode.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace ff {

namespace {

struct ClockState {
    std::mutex mutex;
    ClockMode mode = ClockMode::System;
    int64_t startTicks = 0;
    int64_t advancedTicks = 0;
    std::chrono::steady_clock::time_point startSteady{};
    // Called with the mutex held, so a source must not call back into WallClock.
    WallClock::SteadySource steady = nullptr;
};

ClockState& State() {
    static ClockState state;
    return state;
}

int64_t SystemUtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTimeCode::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<Ticks>(sinceEpoch).count() + DateTimeCode::UnixEpochTicks;
}

std::chrono::steady_clock::time_point SteadyNow(const ClockState& s) {
    return s.steady ? s.steady() : std::chrono::steady_clock::now();
}

} // namespace

LocalDateTime WallClock::Now() {
    return DateTimeCode::FromUtcTicks(NowUtcTicks());
}

int64_t WallClock::NowUtcTicks() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    switch (s.mode) {
    case ClockMode::System:
        return SystemUtcTicks();
    case ClockMode::Manual:
        return s.startTicks + s.advancedTicks;
    case ClockMode::RunsWithRealTime: {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTimeCode::TicksPerSecond>>;
        // Measured on the steady clock, so changes to the machine's clock do not move a controlled
        // one.
        const auto elapsed = std::chrono::duration_cast<Ticks>(SteadyNow(s) - s.startSteady).count();
        return s.startTicks + s.advancedTicks + elapsed;
    }
    }
    return SystemUtcTicks();
}

int64_t WallClock::NowCode() {
    return DateTimeCode::EncodeUtcTicks(NowUtcTicks());
}

void WallClock::SetControlled(std::optional<LocalDateTime> start, ClockMode mode) {
    if (mode == ClockMode::System) {
        // Called before the lock is taken, since UseSystem locks the same non-recursive mutex.
        UseSystem();
        return;
    }
    const int64_t startTicks = start ? DateTimeCode::ToUtcTicks(*start) : SystemUtcTicks();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mode = mode;
    s.startTicks = startTicks;
    s.advancedTicks = 0;
    s.startSteady = SteadyNow(s);
}

void WallClock::UseSystem() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mode = ClockMode::System;
    s.advancedTicks = 0;
}

void WallClock::Advance(double seconds) {
    // NaN must go here, as clamp would let it through to llround.
    if (!std::isfinite(seconds)) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.mode == ClockMode::System) return;
    // The seconds are limited before scaling, so that a huge argument cannot overflow the
    // conversion to ticks. Moves add up: 10 seconds, then -4, leave the clock 6 ahead.
    const double limit = double(DateTimeCode::MaxTicks) / double(DateTimeCode::TicksPerSecond);
    const int64_t delta =
        std::llround(std::clamp(seconds, -limit, limit) * double(DateTimeCode::TicksPerSecond));
    s.advancedTicks =
        std::clamp<int64_t>(s.advancedTicks + delta, -DateTimeCode::MaxTicks, DateTimeCode::MaxTicks);
}

ClockMode WallClock::Mode() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.mode;
}

// Leaves startSteady as it was, so set the source before SetControlled; otherwise elapsed time is
// the difference between two sources' readings.
void WallClock::SetSteadySource(SteadySource source) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.steady = source;
}

} // namespace ff
