/*
 * Checks upper and lower casing by language on UTF-8 text. Each direction has its own fixture and
 * table, and both run a text and a locale through TextCase and compare the result byte for byte.
 */
#include "platform/base/TextCase.h"

#include <gtest/gtest.h>

namespace ff {
namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its table.
struct CaseMapping {
    const char* name;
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

// Turkish turns i into the dotted capital, bytes C4 B0, and the German sharp s becomes two
// letters, so the result need not keep the input's length in letters. A byte that is not valid
// UTF-8 comes back as the replacement character, EF BF BD. Some literals are split because a hex
// escape would otherwise swallow a following e or b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseUpper,
    testing::Values(CaseMapping{"Turkish_Istanbul", "istanbul", "tr", "\xC4\xB0STANBUL"},
                    CaseMapping{"TurkishInTurkey_Istanbul", "istanbul", "tr-TR", "\xC4\xB0STANBUL"},
                    CaseMapping{"English_Istanbul", "istanbul", "en", "ISTANBUL"},
                    CaseMapping{"German_Strasse",
                                "stra\xC3\x9F"
                                "e",
                                "de", "STRASSE"},
                    CaseMapping{"SwedishInSweden_Asa", "\xC3\xA5sa", "sv_SE", "\xC3\x85SA"},
                    // Greek capitals drop the accents.
                    CaseMapping{"Greek_Alpha", "\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1", "el",
                                "\xCE\x91\xCE\x9B\xCE\xA6\xCE\x91"},
                    CaseMapping{"NoLocale_DigitsAndSigns", "word 42!", "", "WORD 42!"},
                    CaseMapping{"English_Empty", "", "en", ""},
                    CaseMapping{"English_InvalidByte",
                                "a\xFF"
                                "b",
                                "en",
                                "A\xEF\xBF\xBD"
                                "B"}),
    [](const auto& info) { return std::string(info.param.name); });

class TextCaseLower : public testing::TestWithParam<CaseMapping> {};

TEST_P(TextCaseLower, FollowsTheLanguageRules) {
    EXPECT_EQ(TextCase::ToLower(GetParam().text, GetParam().locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCaseLower,
                         testing::Values(CaseMapping{"Turkish_Istanbul", "ISTANBUL", "tr", "\xC4\xB1stanbul"},
                                         CaseMapping{"English_Istanbul", "ISTANBUL", "en", "istanbul"},
                                         CaseMapping{"Swedish_Asa", "\xC3\x85SA", "sv", "\xC3\xA5sa"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ff
