/*
 * Checks the shipped language content: the text tables, the language list with its flags, and the
 * privacy pages. The fixture points the resource loader at the built asset tree, and the tests
 * walk the language list so that a newly listed language is covered too. Tables are read twice,
 * once as plain XML through Entries and once through the localization manager, and the two
 * readings must agree.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocalizationSandbox.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationInfo.h"
#include "localization/LocalizationManager.h"
#include "platform/base/TextCase.h"
#include "platform/base/XmlDocument.h"

namespace ff {
namespace {

// The shipped content, as built into the asset tree.
class ShippedContent : public testing::Test {
protected:
    // The sandbox member is built before this body runs, so it exists before the root is changed.
    ShippedContent() { ResourceLoader::Instance().SetRoot(FF_TEST_ASSETS); }
    LocalizationSandbox sandbox; // restores the root afterwards
};

// name -> text of every entry; duplicates and entries missing an attribute
// are reported as failures.
std::map<std::string, std::string> Entries(const std::string& code) {
    // The path comes from the manager, so the test reads the same file as the game does.
    const std::string path = LocalizationManager::TablePath(code);
    std::map<std::string, std::string> out;
    const auto text = ResourceLoader::Instance().LoadText(path);
    EXPECT_FALSE(text.IsError()) << path << ": " << text.Error().Message();
    // An EXPECT does not end the function, so this return keeps the missing text from being
    // dereferenced. The empty map then fails the callers' tag checks as well.
    if (text.IsError()) return out;
    const XmlDocument doc = XmlDocument::Parse(*text);
    EXPECT_TRUE(doc.ok()) << path << ": " << doc.error();
    EXPECT_EQ(doc.Root().Name(), "Resources") << path;
    doc.Root().ForEachDescendant("string", [&](const XmlElement& e) {
        const auto name = e.Attribute("name");
        const auto value = e.Attribute("text");
        EXPECT_TRUE(name && value) << path << ": an entry lacks \"name\" or \"text\"";
        if (name && value) {
            // emplace refuses a name that is already there, which is how a duplicate is noticed;
            // the first text is kept.
            EXPECT_TRUE(out.emplace(*name, *value).second) << path << ": \"" << *name << "\" appears twice";
        }
        return true;
    });
    return out;
}

// Drops the texts, so that two languages can be compared by their tags alone.
std::set<std::string> Tags(const std::map<std::string, std::string>& entries) {
    std::set<std::string> out;
    for (const auto& [tag, text] : entries)
        out.insert(tag);
    return out;
}

TEST_F(ShippedContent, EveryTableHasExactlyTheEnglishTagsWithTexts) {
    // The reference for all other tables. English is in the list as well, so it gets the same
    // checks for blank texts and manager lookups.
    const auto english = Entries("EN");
    // Tags the code itself asks for.
    for (const char* tag : {"txtEpisode", "txtLevel"})
        EXPECT_TRUE(english.count(tag)) << tag;

    auto info = LocalizationInfo::Load("Localization/LanguageList");
    ASSERT_FALSE(info.IsError()) << info.Error().Message();
    for (const Langauge& language : info->LanguageList) {
        const auto entries = Entries(language.LangaugeCode);
        // Equal sets mean that neither a missing nor an extra tag gets through.
        EXPECT_EQ(Tags(entries), Tags(english)) << language.LangaugeCode;
        // The check is given the entry's text, not its tag.
        for (const auto& [tag, text] : entries)
            EXPECT_FALSE(LocalizationExtention::IsBlankTag(text)) << language.LangaugeCode << " " << tag;

        // And the game reads them the same way, through the manager.
        sandbox.Manager().SetLanguage(language.LangaugeCode);
        for (const auto& [tag, text] : entries)
            EXPECT_EQ(sandbox.Manager().GetLocalizedTextForTag(tag), text);
    }
    // Stands after the loop so that it covers faults recorded while any of the tables was loaded.
    // The message is evaluated only on failure, when there is a value to dereference.
    EXPECT_FALSE(ContentError::First()) << *ContentError::First();
}

TEST_F(ShippedContent, LanguageListOffersSixLanguagesWithBakedFlags) {
    const auto info = LocalizationInfo::Load("Localization/LanguageList");
    ASSERT_FALSE(info.IsError()) << info.Error().Message();
    std::vector<std::string> offered;
    for (const Langauge& language : info->LanguageList) {
        // A language that is switched off gets " (off)" added and so no longer matches the
        // expected list.
        offered.push_back(language.LangaugeCode + " " + language.LanguageName +
                          (language.isAvailable ? "" : " (off)"));
        ASSERT_TRUE(language.imgFlag);
        // Decoding catches a flag whose file is present but is not a usable picture.
        const ErrorOr<void> decoded = language.imgFlag->Decode();
        EXPECT_FALSE(decoded.IsError()) << language.LangaugeCode << ": " << decoded.Error().Message();
        EXPECT_EQ(language.imgFlag->width(), 256) << language.LangaugeCode;
        EXPECT_EQ(language.imgFlag->height(), 256) << language.LangaugeCode;
    }
    // Comparing vectors fixes the order and the number of languages too, so adding one means
    // extending this list.
    EXPECT_EQ(offered, (std::vector<std::string>{"EN English", "FR Français", "DE Deutsch", "IT Italiano",
                                                 "ES Español", "SV Svenska"}));
}

// The privacy button opens the statement in the language being played, so
// every offered language ships its own page, written in that language.
TEST_F(ShippedContent, EveryOfferedLanguageHasItsPrivacyStatement) {
    const auto info = LocalizationInfo::Load("Localization/LanguageList");
    ASSERT_FALSE(info.IsError()) << info.Error().Message();
    for (const Langauge& language : info->LanguageList) {
        // The list has codes in capitals while the page names use small letters: "EN" leads to
        // "Privacy/privacy-en.html".
        const std::string code = TextCase::ToLower(language.LangaugeCode, "");
        const auto page = ResourceLoader::Instance().LoadText("Privacy/privacy-" + code + ".html");
        ASSERT_FALSE(page.IsError()) << language.LangaugeCode << ": " << page.Error().Message();
        // Matched as literal text, so a page that puts another attribute before lang, or uses
        // single quotes, fails.
        EXPECT_NE(page->find("<html lang=\"" + code + "\">"), std::string::npos) << language.LangaugeCode;
        EXPECT_NE(page->find("<meta charset=\"utf-8\">"), std::string::npos) << language.LangaugeCode;
        EXPECT_NE(page->find("~/.local/share/fourfold/"), std::string::npos)
            << language.LangaugeCode << ": the page says where the saved game is";
    }
}

} // namespace
} // namespace ff
