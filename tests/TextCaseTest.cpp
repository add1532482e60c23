#include "platform/base/TextCase.h"

#include <gtest/gtest.h>

namespace ff {
namespace {

struct CaseMapping {
    const char* text;
    const char* locale;
    const char* expected;

    friend void PrintTo(const CaseMapping& c, std::ostream* os) {
        *os << c.text << " in \"" << c.locale << "\"";
    }
};

class TextCaseUpper : public testing::TestWithParam<CaseMapping> {};

TEST_P(TextCaseUpper, FollowsTheLanguageRules) {
    EXPECT_EQ(TextCase::ToUpper(GetParam().text, GetParam().locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCaseUpper,
                         testing::Values(CaseMapping{"istanbul", "tr", "\xC4\xB0STANBUL"},
                                         CaseMapping{"istanbul", "tr-TR", "\xC4\xB0STANBUL"},
                                         CaseMapping{"istanbul", "en", "ISTANBUL"},
                                         CaseMapping{"stra\xC3\x9F"
                                                     "e",
                                                     "de", "STRASSE"},
                                         CaseMapping{"\xC3\xA5sa", "sv_SE", "\xC3\x85SA"},
                                         // Greek capitals drop the accents.
                                         CaseMapping{"\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1", "el",
                                                     "\xCE\x91\xCE\x9B\xCE\xA6\xCE\x91"},
                                         CaseMapping{"word 42!", "", "WORD 42!"}, CaseMapping{"", "en", ""},
                                         CaseMapping{"a\xFF"
                                                     "b",
                                                     "en",
                                                     "A\xEF\xBF\xBD"
                                                     "B"}));

class TextCaseLower : public testing::TestWithParam<CaseMapping> {};

TEST_P(TextCaseLower, FollowsTheLanguageRules) {
    EXPECT_EQ(TextCase::ToLower(GetParam().text, GetParam().locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCaseLower,
                         testing::Values(CaseMapping{"ISTANBUL", "tr", "\xC4\xB1stanbul"},
                                         CaseMapping{"ISTANBUL", "en", "istanbul"},
                                         CaseMapping{"\xC3\x85SA", "sv", "\xC3\xA5sa"}));

} // namespace
} // namespace ff
