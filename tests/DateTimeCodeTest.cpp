/*
 * Pins down a 64-bit code for a moment, with a kind in the top two bits and a tick count in the 62
 * below, along with its decimal text, the readable date text and the arithmetic on both. Results
 * that depend on the zone are computed after ScopedEnv has set TZ, so the machine's own zone does
 * not decide them. The table-driven suites share one pattern: a case struct feeds a TEST_P body,
 * its name field becomes the test's name, and PrintTo supplies what a failure shows.
 */
#include "platform/services/DateTimeCode.h"

#include "CaseName.h"
#include "LocalDateTimePrint.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace ff {
namespace {

// Bits 0 to 61, the tick part of a code. Masking with it drops the kind, which a shift right by 62
// reads instead.
constexpr uint64_t LowBits = (uint64_t{1} << 62) - 1;

// Fields left out are zero, so At(2000, 1, 1) is midnight. Nothing is range-checked here; a case
// must pass a reading that exists.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return LocalDateTime{y, mo, d, h, mi, s, ms};
}

TEST(DateTimeCode, PinnedValueForMidnight2000InUtc) {
    ScopedEnv zone("TZ", "UTC");
    // Days from 0001-01-01 to 2000-01-01: 1999 * 365 + (499 - 19 + 4) leap days
    // = 730119; x 864000000000 ticks a day = 630822816000000000 ticks.
    // With kind 2 in bits 62-63 that is 0x88C1220247E44000, which as a signed
    // 64-bit number is -8592549220854775808.
    const int64_t code = DateTimeCode::Encode(At(2000, 1, 1));
    // Kind 2 sets bit 63 and leaves bit 62 clear, so the signed value is the ticks minus 2^63:
    // 630822816000000000 - 9223372036854775808 = -8592549220854775808.
    EXPECT_EQ(code, -8592549220854775807LL - 1);
    EXPECT_EQ(DateTimeCode::ToText(code), "-8592549220854775808");
    // The cast comes before the shift because a signed shift would carry the sign down and give -2
    // instead of 2.
    EXPECT_EQ(uint64_t(code) >> 62, 2u);
    EXPECT_EQ(uint64_t(code) & LowBits, 630822816000000000u);
}

struct ZoneOffsetCase {
    const char* name;
    const char* zone;
    LocalDateTime local;
    // The ticks alone, without kind bits; the test masks the code before comparing.
    int64_t utcTicks;

    friend void PrintTo(const ZoneOffsetCase& c, std::ostream* os) {
        *os << c.zone << " " << DateTimeCode::Format(c.local);
    }
};

class DateTimeCodeZoneOffset : public testing::TestWithParam<ZoneOffsetCase> {};

// The kind is checked apart from the ticks, so a failure tells a wrong zone offset from a wrong
// tag.
TEST_P(DateTimeCodeZoneOffset, StoresTheUtcMomentOfTheLocalReading) {
    const auto& c = GetParam();
    ScopedEnv zone("TZ", c.zone);
    const int64_t code = DateTimeCode::Encode(c.local);
    EXPECT_EQ(uint64_t(code) >> 62, 2u);
    EXPECT_EQ(int64_t(uint64_t(code) & LowBits), c.utcTicks);
}

// Bare ticks with both kind bits clear. As a code this is therefore of unspecified kind, and the
// decoding cases OR another kind into it.
constexpr int64_t Midnight2000 = 630822816000000000;
constexpr int64_t Hour = 3600 * DateTimeCode::TicksPerSecond;

// A zone ahead of UTC reaches midnight earlier, so its offset is subtracted; New York, five hours
// behind in January, adds it. Kolkata's 5.5 hours are written 11 * Hour / 2, multiplying first,
// since 11 / 2 in integers would lose the half hour.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCodeZoneOffset,
    testing::Values(
        ZoneOffsetCase{"Utc", "UTC", At(2000, 1, 1), Midnight2000},
        ZoneOffsetCase{"StockholmWinter", "Europe/Stockholm", At(2000, 1, 1), Midnight2000 - Hour},
        // 2000 is a leap year: 182 days to July 1, and summer time is UTC+2.
        ZoneOffsetCase{"StockholmSummer", "Europe/Stockholm", At(2000, 7, 1),
                       Midnight2000 + 182 * DateTimeCode::TicksPerDay - 2 * Hour},
        ZoneOffsetCase{"KolkataHalfHour", "Asia/Kolkata", At(2000, 1, 1), Midnight2000 - 11 * Hour / 2},
        ZoneOffsetCase{"NewYorkMilliseconds", "America/New_York", At(2000, 1, 1, 0, 0, 0, 250),
                       Midnight2000 + 5 * Hour + 250 * DateTimeCode::TicksPerMillisecond}),
    [](const auto& info) { return std::string(info.param.name); });

class DateTimeCodeRoundTrip : public testing::TestWithParam<std::tuple<const char*, LocalDateTime>> {};

// Encoding and decoding run under the same TZ, which the round trip relies on: the code holds a
// UTC moment, and another zone would show it as a different reading.
TEST_P(DateTimeCodeRoundTrip, GivesBackTheSameLocalReading) {
    const auto& [zoneName, local] = GetParam();
    ScopedEnv zone("TZ", zoneName);
    const int64_t code = DateTimeCode::Encode(local);
    const std::string text = DateTimeCode::ToText(code);
    // Kind 2 sets the sign bit, so the text of an encoded reading starts with a minus even for
    // dates long after 1970.
    EXPECT_EQ(text.front(), '-');
    const auto parsed = DateTimeCode::FromText(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, code);
    EXPECT_EQ(DateTimeCode::Decode(*parsed), local);
}

// Four zones times eight readings make 32 tests. The readings include both sides of 1970, where a
// count of seconds from the Unix epoch changes sign, and a date in 2200, past the reach of a
// signed 32-bit count.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCodeRoundTrip,
    testing::Combine(testing::Values("UTC", "Europe/Stockholm", "Asia/Kolkata", "America/Sao_Paulo"),
                     testing::Values(At(2000, 1, 1), At(1999, 12, 31, 23, 59, 59, 999),
                                     At(2024, 2, 29, 12, 0, 0, 1), At(2026, 7, 15, 12, 34, 56, 789),
                                     At(2026, 10, 24, 3, 30), At(1970, 1, 1), At(1969, 12, 31, 23, 59, 59),
                                     At(2200, 6, 1, 8))),
    [](const auto& info) {
        // Format stops at the second, so the milliseconds follow: no two readings may share a name.
        const LocalDateTime& local = std::get<1>(info.param);
        // Adding 1000 and dropping the first digit pads to three places: 1 becomes 1001, then
        // "001". GoogleTest needs the names within a suite to be unique.
        return CaseId(std::get<0>(info.param)) + "_" + CaseId(DateTimeCode::Format(local)) + "_" +
               std::to_string(1000 + local.millisecond).substr(1);
    });

struct DecodeCase {
    const char* name;
    // Unsigned, because kinds 2 and 3 set bit 63; the test casts to the signed type that Decode
    // takes.
    uint64_t bits;
    std::optional<LocalDateTime> expected; // read in TZ=Europe/Stockholm

    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class DateTimeCodeDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(DateTimeCodeDecode, ReadsEachKind) {
    ScopedEnv zone("TZ", "Europe/Stockholm");
    EXPECT_EQ(DateTimeCode::Decode(int64_t(GetParam().bits)), GetParam().expected);
}

// Kinds 1 and 2 both hold UTC ticks, so midnight shows as 01:00 in Stockholm's winter. Kind 0
// holds a local reading and gets no shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCodeDecode,
    testing::Values(DecodeCase{"LocalIsUtcShownHere", uint64_t(Midnight2000) | (2ull << 62),
                               At(2000, 1, 1, 1)},
                    DecodeCase{"UtcShownHere", uint64_t(Midnight2000) | (1ull << 62), At(2000, 1, 1, 1)},
                    DecodeCase{"UnspecifiedIsTakenAsIs", uint64_t(Midnight2000), At(2000, 1, 1)},
                    DecodeCase{"KindThreeIsRejected", uint64_t(Midnight2000) | (3ull << 62), std::nullopt},
                    DecodeCase{"PastYear9999IsRejected", uint64_t(DateTimeCode::MaxTicks + 1) | (2ull << 62),
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FromTextCase {
    const char* name;
    const char* text;
    std::optional<int64_t> expected;

    // PrintToString puts quotes around the text, which keeps an empty string or an outer space
    // visible in a failure.
    friend void PrintTo(const FromTextCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }
};

class DateTimeCodeFromText : public testing::TestWithParam<FromTextCase> {};

// The whole text has to be an optional minus followed by digits. Anything left over, or a number
// too large for 64 bits, gives nullopt rather than a partial or clamped value.
TEST_P(DateTimeCodeFromText, AcceptsOnlyPlainDecimal) {
    EXPECT_EQ(DateTimeCode::FromText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCodeFromText,
    testing::Values(FromTextCase{"Midnight2000", "-8592549220854775808", -8592549220854775807LL - 1},
                    FromTextCase{"Zero", "0", 0}, FromTextCase{"Empty", "", std::nullopt},
                    FromTextCase{"MinusOnly", "-", std::nullopt},
                    FromTextCase{"TrailingLetter", "12a", std::nullopt},
                    FromTextCase{"LeadingSpace", " 12", std::nullopt},
                    FromTextCase{"TrailingSpace", "12 ", std::nullopt},
                    FromTextCase{"PlusSign", "+12", std::nullopt}, FromTextCase{"Hex", "0x10", std::nullopt},
                    FromTextCase{"PastInt64", "-99999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<LocalDateTime> expected;

    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }
};

class DateTimeCodeParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeCodeParse, ChecksFormatAndRanges) {
    const auto& c = GetParam();
    const auto parsed = DateTimeCode::Parse(c.text);
    EXPECT_EQ(parsed, c.expected);
    // An accepted text must also be exactly what Format writes, so each accepted reading here has
    // a single spelling.
    if (parsed) {
        EXPECT_EQ(DateTimeCode::Format(*parsed), c.text);
    }
}

// Default-constructed, so it holds no reading and compares equal to an empty parse result.
const std::optional<LocalDateTime> rejected;

// Rows sit just inside and just outside the limits: years 1 and 9999 pass while year 0 fails. 2100
// is divisible by 100 but not by 400, so it has no February 29. Second 60 is refused, which leaves
// no room for leap seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCodeParse,
    testing::Values(ParseCase{"Ordinary", "2026-12-23T10:30:05", At(2026, 12, 23, 10, 30, 5)},
                    ParseCase{"LeapDay", "2024-02-29T00:00:00", At(2024, 2, 29)},
                    ParseCase{"FirstDayOfYear1", "0001-01-01T00:00:00", At(1, 1, 1)},
                    ParseCase{"LastSecondOfYear9999", "9999-12-31T23:59:59", At(9999, 12, 31, 23, 59, 59)},
                    ParseCase{"Month13", "2026-13-01T00:00:00", rejected},
                    ParseCase{"Month0", "2026-00-10T00:00:00", rejected},
                    ParseCase{"February30", "2026-02-30T00:00:00", rejected},
                    ParseCase{"February29InCommonYear", "2025-02-29T00:00:00", rejected},
                    ParseCase{"February29InCentury", "2100-02-29T00:00:00", rejected},
                    ParseCase{"April31", "2026-04-31T00:00:00", rejected},
                    ParseCase{"Hour24", "2026-01-01T24:00:00", rejected},
                    ParseCase{"Minute60", "2026-01-01T23:60:00", rejected},
                    ParseCase{"Second60", "2026-01-01T23:59:60", rejected},
                    ParseCase{"Year0", "0000-01-01T00:00:00", rejected},
                    ParseCase{"SpaceForT", "2026-01-01 10:00:00", rejected},
                    ParseCase{"OneDigitMonth", "2026-1-01T10:00:00", rejected},
                    ParseCase{"ZoneSuffix", "2026-01-01T10:00:00Z", rejected},
                    ParseCase{"LetterInDay", "2026-01-0xT10:00:00", rejected},
                    ParseCase{"Word", "tomorrow", rejected}, ParseCase{"Empty", "", rejected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeCode, DayOfYearCountsLeapDays) {
    // March 1 is day 31 + 28 + 1 = 60 in a common year and 61 in a leap year. 2000 and 1900 cover
    // the century rule from both sides.
    const std::pair<LocalDateTime, int> cases[] = {
        {At(2026, 1, 1), 1},     {At(2026, 3, 1), 60},    {At(2024, 3, 1), 61},   {At(2026, 12, 31), 365},
        {At(2024, 12, 31), 366}, {At(2000, 12, 31), 366}, {At(1900, 12, 31), 365}};
    for (const auto& [date, expected] : cases)
        EXPECT_EQ(DateTimeCode::DayOfYear(date), expected) << DateTimeCode::Format(date);
}

struct ElapsedCase {
    const char* name;
    LocalDateTime from;
    // Real elapsed time, negative when `to` is the earlier moment; it can differ from what the two
    // clock readings suggest.
    double seconds;
    LocalDateTime to;

    friend void PrintTo(const ElapsedCase& c, std::ostream* os) {
        *os << DateTimeCode::Format(c.from) << " + " << c.seconds << " s";
    }
};

class DateTimeCodeElapsed : public testing::TestWithParam<ElapsedCase> {};

// Every row is checked three ways: adding the seconds, measuring them forwards, and measuring
// backwards with the sign turned.
TEST_P(DateTimeCodeElapsed, CountsRealSecondsAcrossClockChanges) {
    const auto& c = GetParam();
    ScopedEnv zone("TZ", "Europe/Stockholm");
    EXPECT_EQ(DateTimeCode::AddSeconds(c.from, c.seconds), c.to);
    EXPECT_DOUBLE_EQ(DateTimeCode::SecondsBetween(c.from, c.to), c.seconds);
    EXPECT_DOUBLE_EQ(DateTimeCode::SecondsBetween(c.to, c.from), -c.seconds);
}

// From 01:30 to 03:30 in October the clock shows two hours, but the repeated one makes it 10800
// seconds. No row starts or ends inside the repeated hour, where a reading alone would not say
// which pass is meant. The fractions are halves and quarters, which a double holds exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCodeElapsed,
    testing::Values(
        // Clocks go from 02:00 to 03:00 on 2026-03-29 and from 03:00 back to 02:00 on 2026-10-25.
        ElapsedCase{"SecondAcrossTheSkippedHour", At(2026, 3, 29, 1, 59, 59), 1, At(2026, 3, 29, 3, 0, 0)},
        ElapsedCase{"HoursOverTheSkippedHour", At(2026, 3, 29, 1, 0, 0), 7200, At(2026, 3, 29, 4, 0, 0)},
        ElapsedCase{"HoursOverTheRepeatedHour", At(2026, 10, 25, 1, 30, 0), 10800,
                    At(2026, 10, 25, 3, 30, 0)},
        ElapsedCase{"HalfSecondIntoTheNewYear", At(2025, 12, 31, 23, 59, 59, 500), 0.5, At(2026, 1, 1)},
        ElapsedCase{"DayBackToTheLeapDay", At(2024, 3, 1), -86400, At(2024, 2, 29)},
        ElapsedCase{"BackAQuarterSecond", At(2000, 1, 1, 0, 0, 0, 250), -0.25, At(2000, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every moment of the hour that Stockholm lives twice (27 October 2024,
// 02:00-03:00, first in summer time, then in winter time) keeps its own code
// when stored from its ticks, and comes back as the same moment; its local
// reading is the same for both passes.
TEST(DateTimeCode, MomentsOfTheRepeatedHourKeepTheirOwnCodes) {
    ScopedEnv zone("TZ", "Europe/Stockholm");
    // Starts from 01:30, which happens once that night, and adds an hour of ticks. Converting
    // 02:30 directly would leave the choice of pass to the conversion.
    const int64_t firstPass = DateTimeCode::ToUtcTicks(At(2024, 10, 27, 1, 30)) + Hour; // 02:30 summer time
    const int64_t secondPass = firstPass + Hour;                                        // 02:30 winter time
    // Both moments read 02:30, so a code made from the reading could not tell them apart;
    // EncodeUtcTicks takes the ticks instead.
    EXPECT_EQ(DateTimeCode::FromUtcTicks(firstPass), DateTimeCode::FromUtcTicks(secondPass));
    for (const int64_t ticks : {firstPass, secondPass}) {
        const int64_t code = DateTimeCode::EncodeUtcTicks(ticks);
        EXPECT_EQ(uint64_t(code) >> 62, 2u);
        EXPECT_EQ(DateTimeCode::UtcTicksOf(code), ticks);
        EXPECT_EQ(DateTimeCode::Decode(code), DateTimeCode::FromUtcTicks(ticks));
    }
    // An hour apart although the readings are equal, which is why this difference is taken from
    // ticks.
    EXPECT_EQ(DateTimeCode::SecondsBetweenTicks(firstPass, secondPass), 3600);
    // A code of unspecified kind is a local reading; kind 3 is no moment.
    EXPECT_EQ(DateTimeCode::UtcTicksOf(int64_t(uint64_t(Midnight2000))),
              DateTimeCode::ToUtcTicks(At(2000, 1, 1)));
    // Kind 3 yields no ticks, matching Decode, which yields no reading for it.
    EXPECT_EQ(DateTimeCode::UtcTicksOf(int64_t(uint64_t(Midnight2000) | (uint64_t{3} << 62))), std::nullopt);
}

} // namespace
} // namespace ff
