/*
 * Converts between local calendar readings, UTC tick counts and 64-bit codes that hold ticks in
 * the low 62 bits and a kind in the top two. Encode takes a reading through ToUtcTicks into a
 * code, and Decode goes back through FromUtcTicks; a code of the unspecified kind holds the
 * reading's own ticks instead. The C library's time zone gives the offset both ways, so results
 * depend on the zone in force at the call.
 */
#include "platform/services/DateTimeCode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace ff {

namespace {

constexpr int64_t SecondsToUnixEpoch = DateTimeCode::UnixEpochTicks / DateTimeCode::TicksPerSecond;
// Tick days count from tick zero, while sys_days counts from 1970-01-01; this shifts between the
// two.
constexpr int64_t DaysToUnixEpoch = DateTimeCode::UnixEpochTicks / DateTimeCode::TicksPerDay;
constexpr uint64_t TicksMask = (uint64_t{1} << 62) - 1;

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTimeCode::MaxTicks);
}

// Calendar fields of a tick count read without any zone.
LocalDateTime CivilFromTicks(int64_t ticks) {
    using namespace std::chrono;
    ticks = ClampTicks(ticks);
    const int64_t dayCount = ticks / DateTimeCode::TicksPerDay;
    const int64_t inDay = ticks % DateTimeCode::TicksPerDay;
    const year_month_day ymd{sys_days{days{dayCount - DaysToUnixEpoch}}};
    const int64_t secs = inDay / DateTimeCode::TicksPerSecond;
    LocalDateTime out;
    out.year = int(ymd.year());
    out.month = int(unsigned(ymd.month()));
    out.day = int(unsigned(ymd.day()));
    out.hour = int(secs / 3600);
    // For 3725 seconds into the day this gives 62 % 60 = 2, with hour 1 and second 5.
    out.minute = int(secs / 60 % 60);
    out.second = int(secs % 60);
    out.millisecond = int(inDay % DateTimeCode::TicksPerSecond / DateTimeCode::TicksPerMillisecond);
    return out;
}

// Reverses CivilFromTicks down to the millisecond. The date must exist in the calendar, so
// ToUtcTicks checks IsValid before calling.
int64_t TicksFromCivil(const LocalDateTime& t) {
    using namespace std::chrono;
    const year_month_day ymd{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}};
    const int64_t dayCount = sys_days{ymd}.time_since_epoch().count() + DaysToUnixEpoch;
    const int64_t secs = int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
    return dayCount * DateTimeCode::TicksPerDay + secs * DateTimeCode::TicksPerSecond +
           int64_t(t.millisecond) * DateTimeCode::TicksPerMillisecond;
}

// The caller makes sure that at + count stays inside the text. Signs and spaces fail, as only 0 to
// 9 pass.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

} // namespace

int64_t DateTimeCode::Encode(const LocalDateTime& local) {
    return int64_t(uint64_t(ToUtcTicks(local)) | (KindLocal << 62));
}

int64_t DateTimeCode::EncodeUtcTicks(int64_t utcTicks) {
    // The clamp also rules out negative counts, whose sign bits would spill into the kind.
    return int64_t(uint64_t(ClampTicks(utcTicks)) | (KindLocal << 62));
}

std::optional<int64_t> DateTimeCode::UtcTicksOf(int64_t code) {
    const uint64_t bits = uint64_t(code);
    const uint64_t kind = bits >> 62;
    const int64_t ticks = int64_t(bits & TicksMask);
    if (kind > KindLocal || ticks > MaxTicks) return std::nullopt;
    // An unspecified code holds a wall-clock reading, so it must pass through the zone to become
    // UTC; the other accepted kinds hold UTC already.
    if (kind == KindUnspecified) return ToUtcTicks(CivilFromTicks(ticks));
    return ticks;
}

std::optional<LocalDateTime> DateTimeCode::Decode(int64_t code) {
    const uint64_t bits = uint64_t(code);
    const uint64_t kind = bits >> 62;
    const int64_t ticks = int64_t(bits & TicksMask);
    if (kind > KindLocal || ticks > MaxTicks) return std::nullopt;
    // These ticks are already the reading; FromUtcTicks would shift them by the zone offset.
    if (kind == KindUnspecified) return CivilFromTicks(ticks);
    return FromUtcTicks(ticks);
}

std::string DateTimeCode::ToText(int64_t code) {
    return std::to_string(code);
}

std::optional<int64_t> DateTimeCode::FromText(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr to reach the end refuses trailing characters, so "12x" gives nothing rather
    // than 12.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// mktime normalises fields that are out of range, so an unchecked 2023-02-30 counts as 2 March.
int64_t DateTimeCode::ToUtcTicks(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // Lets the C library work out whether summer time applies to this reading.
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    const int64_t msTicks = int64_t(local.millisecond) * TicksPerMillisecond;
    // -1 is also the proper answer for the last second before 1970 UTC, so errno, cleared above,
    // must be set as well to count as failure.
    if (t == std::time_t(-1) && errno != 0) {
        // No zone answer for this reading: treat it as UTC rather than fail.
        if (!IsValid(local)) return 0;
        return ClampTicks(TicksFromCivil(local));
    }
    constexpr int64_t maxSeconds = MaxTicks / TicksPerSecond;
    // Limiting the seconds first keeps the multiplication below from overflowing.
    const int64_t secs = std::clamp<int64_t>(int64_t(t) + SecondsToUnixEpoch, 0, maxSeconds);
    return ClampTicks(secs * TicksPerSecond + msTicks);
}

LocalDateTime DateTimeCode::FromUtcTicks(int64_t utcTicks) {
    utcTicks = ClampTicks(utcTicks);
    const std::time_t t = std::time_t(utcTicks / TicksPerSecond - SecondsToUnixEpoch);
    // localtime_r need not re-read TZ on its own.
    tzset();
    std::tm tm{};
    // Without a zone answer the reading is given in UTC, matching the fallback in ToUtcTicks.
    if (!localtime_r(&t, &tm)) return CivilFromTicks(utcTicks);
    LocalDateTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    // A leap second may arrive as 60, which IsValid would refuse.
    out.second = std::min(tm.tm_sec, 59);
    out.millisecond = int(utcTicks % TicksPerSecond / TicksPerMillisecond);
    return out;
}

bool DateTimeCode::IsLeapYear(int year) {
    // By this rule 2000 is a leap year and 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTimeCode::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTimeCode::DayOfYear(const LocalDateTime& local) {
    int day = local.day;
    // For 1 March 2024 this adds 31 and 29 to 1, giving 61.
    for (int m = 1; m < local.month && m <= 12; ++m)
        day += DaysInMonth(local.year, m);
    return day;
}

bool DateTimeCode::IsValid(const LocalDateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

double DateTimeCode::SecondsBetween(const LocalDateTime& a, const LocalDateTime& b) {
    // Going through UTC counts real elapsed time, even when the clocks change between the
    // readings; the result is negative when b is earlier.
    return double(ToUtcTicks(b) - ToUtcTicks(a)) / double(TicksPerSecond);
}

double DateTimeCode::SecondsBetweenTicks(int64_t fromUtcTicks, int64_t toUtcTicks) {
    return double(toUtcTicks - fromUtcTicks) / double(TicksPerSecond);
}

LocalDateTime DateTimeCode::AddSeconds(const LocalDateTime& local, double seconds) {
    // NaN would pass through the clamp below and has no integer value to round to.
    if (!std::isfinite(seconds)) return local;
    const double limit = double(MaxTicks) / double(TicksPerSecond);
    // The limit keeps the rounded product within 64 bits; FromUtcTicks then clamps the sum to the
    // valid range.
    const int64_t delta = std::llround(std::clamp(seconds, -limit, limit) * double(TicksPerSecond));
    return FromUtcTicks(ToUtcTicks(local) + delta);
}

std::optional<LocalDateTime> DateTimeCode::Parse(std::string_view text) {
    // The length is tested first, which makes the fixed positions here and in ReadDigits valid to
    // read.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
        !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second))
        return std::nullopt;
    // Digits alone do not make a date: 2023-02-29 is refused here.
    if (!IsValid(t)) return std::nullopt;
    return t;
}

std::string DateTimeCode::Format(const LocalDateTime& t) {
    // Zero padding keeps years up to 9999 at the 19 characters Parse expects; milliseconds are
    // dropped.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

} // namespace ff
