/*
 * Feeds LocalizationInfo::Load one JSON list per table row, written into a temporary asset root,
 * and checks what comes back. A row without an expected error must load two languages, and the
 * second is compared field by field; a row with one must fail with a message holding both the
 * list's path and the row's own fragment. Two flag pictures are put in place before each load, so
 * a row about something else does not trip over a missing picture.
 */
#include "localization/LocalizationInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "LocalizationSandbox.h"

namespace ff {
namespace {

struct InfoCase {
    // Used as the test's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* json;  // written to Localization/LanguageList.json; null: no file
    const char* error; // part of the expected message; null: loads
};

class LocalizationInfoLoad : public testing::TestWithParam<InfoCase> {};

TEST_P(LocalizationInfoLoad, ReadsTheListOrSaysWhatIsWrong) {
    const InfoCase& c = GetParam();
    LocalizationSandbox sandbox;
    sandbox.Picture("Pictures/flag-en");
    sandbox.Picture("Pictures/flag-fr");
    // A null json leaves the asset root without the list, which is the MissingFile row.
    if (c.json) sandbox.File("Localization/LanguageList.json", c.json);

    const auto info = LocalizationInfo::Load("Localization/LanguageList");
    if (!c.error) {
        ASSERT_FALSE(info.IsError()) << info.Error().Message();
        // ASSERT, not EXPECT: the next line indexes entry 1.
        ASSERT_EQ(info->LanguageList.size(), 2u);
        const Langauge& fr = info->LanguageList[1];
        EXPECT_EQ(fr.LanguageName, "Français");
        EXPECT_EQ(fr.LangaugeCode, "FR");
        EXPECT_FALSE(fr.isAvailable);
        ASSERT_TRUE(fr.imgFlag);
        EXPECT_EQ(fr.imgFlag->path(), sandbox.root() / "Pictures/flag-fr.png");
        return;
    }
    ASSERT_TRUE(info.IsError());
    const std::string& error = info.Error().Message();
    EXPECT_NE(error.find("Localization/LanguageList"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// A macro, not a constant, because the rows splice it between raw string literals and adjacent
// literals are joined at compile time. DuplicateCode thus becomes a list of two identical entries
// with "EN" in both.
#define EN                                                                                                   \
    R"({"LanguageName": "English", "LangaugeCode": "EN", "imgFlag": "Pictures/flag-en", "isAvailable": true})"

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationInfoLoad,
    testing::Values(
        InfoCase{"Loads", R"({"LanguageList": [)" EN R"(,
                    {"LanguageName": "Français", "LangaugeCode": "FR", "imgFlag": "Pictures/flag-fr", "isAvailable": false}]})",
                 nullptr},
        InfoCase{"MissingFile", nullptr, "not found"}, InfoCase{"NotJson", "{\"LanguageList\": [", "parse"},
        InfoCase{"EmptyList", R"({"LanguageList": []})", "non-empty \"LanguageList\""},
        InfoCase{
            "MissingField",
            R"({"LanguageList": [{"LanguageName": "English", "imgFlag": "Pictures/flag-en", "isAvailable": true}]})",
            "LanguageList[0] needs \"LangaugeCode\""},
        InfoCase{"WrongType",
                 R"({"LanguageList": [)" EN R"(, {"LanguageName": "Français", "LangaugeCode": "FR",
                 "imgFlag": "Pictures/flag-fr", "isAvailable": "yes"}]})",
                 "LanguageList[1] needs \"isAvailable\" as a boolean"},
        InfoCase{"DuplicateCode", R"({"LanguageList": [)" EN "," EN R"(]})", "\"EN\" is listed twice"},
        InfoCase{"MissingFlag", R"({"LanguageList": [{"LanguageName": "Svenska", "LangaugeCode": "SV",
                 "imgFlag": "Pictures/flag-sv", "isAvailable": true}]})",
                 "flag picture \"Pictures/flag-sv\" of \"SV\" not found"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef EN

} // namespace
} // namespace ff
