#pragma once

#include "platform/services/LinkGuard.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/services/LocalDateTime.h"

namespace ff {

enum class ClockMode {
    System,           // the machine's clock
    RunsWithRealTime, // starts at a chosen moment, then moves with real elapsed time
    Manual,           // starts at a chosen moment, moves only through Advance
};

// The game's one source of "what time is it here". Controlled modes exist for
// tests and automation; the absolute form is UTC ticks (see DateTimeCode), so
// a controlled clock crosses DST changes the way a real one does.
class WallClock {
public:
    using SteadySource = std::chrono::steady_clock::time_point (*)();

    static LocalDateTime Now();
    static int64_t NowUtcTicks();
    // The date-time code of now, straight from the ticks (see
    // DateTimeCode::EncodeUtcTicks for why not from Now()).
    static int64_t NowCode();

    // No start means "from the system clock's current reading". Mode System
    // is the same as UseSystem().
    static void SetControlled(std::optional<LocalDateTime> start,
                              ClockMode mode = ClockMode::RunsWithRealTime);
    static void UseSystem();
    // Moves a controlled clock by the given seconds (negative goes back); no
    // effect on the system clock.
    static void Advance(double seconds);
    static ClockMode Mode();

    // Where a clock that runs with real time reads elapsed time; nullptr
    // restores the steady clock. Lets tests pass time in.
    static void SetSteadySource(SteadySource source);
};

} // namespace ff
