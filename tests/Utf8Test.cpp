/*
 * Checks UTF-8 decoding from a table of byte strings, then encoding by feeding its result back
 * into Decode. Each table row is run through both Decode and Length, so the count has to agree
 * with the decoded text even for malformed bytes. One replacement per bad byte is the rule that
 * the malformed rows pin down.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ff {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsCodePointsAndMarksWhatIsNotUtf8) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints);
    EXPECT_EQ(Utf8::Length(c.bytes), c.codePoints.size());
}

constexpr char32_t kBad = Utf8::kReplacement;

// "\x80" "B" is split because a hex escape would swallow the B as another digit. E2 82 before an A
// gives two marks, one for each byte of the unfinished sequence, and the A survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "CAT", U"CAT"},
                    DecodeCase{"AccentedCapitals", "ÉTÉ ÅÄÖ Ñ", U"ÉTÉ ÅÄÖ Ñ"},
                    DecodeCase{"FourBytes", "\xF0\x9F\x90\xB1!", U"\U0001F431!"},
                    DecodeCase{"StrayContinuationByte", "A\x80" "B", std::u32string{U'A', kBad, U'B'}},
                    DecodeCase{"CutShortAtTheEnd", "A\xC3", std::u32string{U'A', kBad}},
                    DecodeCase{"CutShortBeforeAnAsciiByte", "\xE2\x82" "A", std::u32string{kBad, kBad, U'A'}},
                    DecodeCase{"OverlongSlash", "\xC0\xAF", std::u32string{kBad, kBad}},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", std::u32string{kBad, kBad, kBad}},
                    DecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", std::u32string{kBad, kBad, kBad, kBad}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Encode, WritesWhatDecodeReads) {
    for (const std::u32string text : {U"", U"A", U"é", U"ÉTÉ", U"€", U"\U0001F431", U"\U0010FFFF"})
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    EXPECT_EQ(Utf8::Encode(U'É'), "\xC3\x89");
    // D800 has no UTF-8 form, so it comes out as the replacement character's bytes.
    EXPECT_EQ(Utf8::Encode(char32_t(0xD800)), Utf8::Encode(Utf8::kReplacement)) << "a surrogate is not a letter";
}

} // namespace
} // namespace ff
