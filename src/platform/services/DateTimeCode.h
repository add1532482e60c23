#pragma once

#include "platform/services/LinkGuard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/LocalDateTime.h"

namespace ff {

// Moments as numbers. The absolute form used across the platform is "UTC
// ticks": 100-nanosecond ticks since 0001-01-01 00:00:00 UTC (proleptic
// Gregorian calendar). Conversions between local readings and UTC ticks use
// the process's current time zone.
//
// The date-time code is how a moment is stored as text: a signed 64-bit
// integer whose bits 0-61 hold UTC ticks and whose bits 62-63 hold the kind
// (0 unspecified, 1 UTC, 2 local). Codes written here are always local, so
// bit 63 is set and the decimal text is negative.
class DateTimeCode {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static constexpr uint64_t KindUnspecified = 0;
    static constexpr uint64_t KindUtc = 1;
    static constexpr uint64_t KindLocal = 2;

    static int64_t Encode(const LocalDateTime& local);
    // The code of a moment given as UTC ticks. A moment that is at hand as
    // ticks is stored from them: in the hour that passes twice when summer
    // time ends, its local reading names two moments, and Encode takes one.
    static int64_t EncodeUtcTicks(int64_t utcTicks);
    // The moment a code names, as UTC ticks (an unspecified kind is a local
    // reading); nothing where Decode has nothing. Differences of these are
    // real seconds, whatever the zone did in between.
    static std::optional<int64_t> UtcTicksOf(int64_t code);
    // Kinds local and UTC are read as UTC ticks and shown in the current
    // zone; an unspecified kind is taken as a wall-clock reading as is.
    // Kind 3 and ticks past year 9999 are rejected.
    static std::optional<LocalDateTime> Decode(int64_t code);

    static std::string ToText(int64_t code);
    // Strict decimal: optional '-', digits, nothing else.
    static std::optional<int64_t> FromText(std::string_view text);

    static int64_t ToUtcTicks(const LocalDateTime& local);
    static LocalDateTime FromUtcTicks(int64_t utcTicks);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static int DayOfYear(const LocalDateTime& local);
    // Calendar fields in range (year 1..9999, no leap seconds).
    static bool IsValid(const LocalDateTime& local);

    // Real elapsed seconds from a to b (b - a), so a DST change in between counts.
    static double SecondsBetween(const LocalDateTime& a, const LocalDateTime& b);
    static double SecondsBetweenTicks(int64_t fromUtcTicks, int64_t toUtcTicks);
    static LocalDateTime AddSeconds(const LocalDateTime& local, double seconds);

    // "YYYY-MM-DDTHH:MM:SS", every field range-checked.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    static std::string Format(const LocalDateTime& local);
};

} // namespace ff
