/*
 * Checks how DeviceLocale picks a locale from the environment and turns a locale into an English
 * language name. The table tests put LC_ALL, LC_MESSAGES and LANG in place through ScopedEnv
 * before asking, so a result follows from its row and not from the machine's settings. The last
 * test sets a language-name override, which is static state and must be taken back before the test
 * ends.
 */
#include "platform/services/DeviceLocale.h"

#include "CaseName.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace ff {
namespace {

struct EnvCase {
    const char* name;
    // Listed from strongest to weakest. A row without a value for one of them passes `unset`, and
    // the next variable then decides.
    std::optional<std::string> lcAll, lcMessages, lang;
    const char* expected;

    friend void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }
};

class DeviceLocaleCurrent : public testing::TestWithParam<EnvCase> {};

TEST_P(DeviceLocaleCurrent, ReadsTheEnvironmentInPosixOrder) {
    const auto& c = GetParam();
    ScopedEnv env({{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
    EXPECT_EQ(DeviceLocale::Current(), c.expected);
}

const std::optional<std::string> unset;

// The codeset after "." and the modifier after "@" are cut off, so "de_DE@euro" gives "de_DE". "C"
// and "POSIX" name no language and become "en_US", yet they still count as set: LC_ALL=C hides
// LANG=sv_SE.UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLocaleCurrent,
                         testing::Values(EnvCase{"LcAllWins", "sv_SE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8",
                                                 "sv_SE"},
                                         EnvCase{"EmptyLcAllIsSkipped", "", "de_DE@euro", "fr_FR", "de_DE"},
                                         EnvCase{"LangLast", unset, unset, "pt_BR.UTF-8", "pt_BR"},
                                         EnvCase{"LanguageOnly", unset, unset, "es", "es"},
                                         EnvCase{"DashesBecomeUnderscores", unset, unset, "en-GB", "en_GB"},
                                         EnvCase{"CIsEnglish", unset, unset, "C", "en_US"},
                                         EnvCase{"CUtf8IsEnglish", unset, unset, "C.UTF-8", "en_US"},
                                         EnvCase{"PosixIsEnglish", unset, unset, "POSIX", "en_US"},
                                         EnvCase{"LcAllCHidesLang", "C", unset, "sv_SE.UTF-8", "en_US"},
                                         EnvCase{"NothingSet", unset, unset, unset, "en_US"}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeviceLocaleLanguageName : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(DeviceLocaleLanguageName, IsTheEnglishName) {
    EXPECT_EQ(DeviceLocale::EnglishLanguageName(GetParam().first), GetParam().second);
}

// Region and script play no part, whichever separator is used, and an unknown code such as "qq"
// comes back unchanged. gtest names allow no dash, so "tr-TR" goes through CaseId first.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLocaleLanguageName,
                         testing::Values(std::pair{"es_ES", "Spanish"}, std::pair{"pt_BR", "Portuguese"},
                                         std::pair{"sv", "Swedish"}, std::pair{"tr-TR", "Turkish"},
                                         std::pair{"zh_Hans_CN", "Chinese"},
                                         std::pair{"nb_NO", "Norwegian Bokm\xC3\xA5l"},
                                         std::pair{"en_US", "English"}, std::pair{"qq", "qq"}),
                         [](const auto& info) { return CaseId(info.param.first); });

TEST(DeviceLocale, OverrideNamesTheDeviceLanguageOnly) {
    ScopedEnv env({{"LC_ALL", "sv_SE.UTF-8"}});
    EXPECT_EQ(DeviceLocale::EnglishLanguageName(), "Swedish");
    DeviceLocale::SetOverrideLanguageName("Pirate");
    EXPECT_EQ(DeviceLocale::EnglishLanguageName(), "Pirate");
    EXPECT_EQ(DeviceLocale::EnglishLanguageName("sv"), "Swedish");
    // Left in place, "Pirate" would reach later tests in the same process.
    DeviceLocale::SetOverrideLanguageName("");
    EXPECT_EQ(DeviceLocale::EnglishLanguageName(), "Swedish");
}

} // namespace
} // namespace ff
