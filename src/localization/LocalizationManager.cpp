/*
 * Turns a language code into a parsed string table and answers text and picture look-ups for the
 * current language. Awake and SetLanguage both go through UseTable, which replaces the document
 * and its root together. Text look-ups read that root, while picture look-ups build a resource
 * path from currentLangCode, so a language change has to update both. The static helpers work only
 * on their arguments and the resource loader, which lets tables be checked without disturbing the
 * current language.
 */
#include "localization/LocalizationManager.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "platform/content/ContentError.h"
#include "platform/services/DeviceLocale.h"
#include "platform/services/PrefsStore.h"
#include "platform/content/ResourceLoader.h"
#include "platform/base/TextCase.h"

namespace {

struct NameToCode {
    const char* word;
    const char* code;
};

// Tested in this order; the first word the name contains wins.
constexpr std::array<NameToCode, 6> kSystemLanguages{{
    {"English", "EN"},
    {"French", "FR"},
    {"German", "DE"},
    {"Italian", "IT"},
    {"Spanish", "ES"},
    {"Swedish", "SV"},
}};

} // namespace

void LocalizationManager::Awake() {
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    if (prefs->HasKey(kPrefsKey)) {
        currentLangCode = prefs->GetString(kPrefsKey, defaultLangCode);
    } else {
        // Not stored: the device language is asked again at every start until
        // the player picks one.
        currentLangCode = GetSystemLanguageCode();
    }
    UseTable(currentLangCode);
    // Every language falls back on the English table, so the game needs it
    // whatever language it starts in: a missing one stops the start now
    // rather than when some tag first needs it.
    if (TablePath(currentLangCode) != kFallbackTable) {
        // A throwaway document: it is parsed only so that InitLanguageXML reports a missing or
        // malformed English table, and the table just chosen stays in use.
        ff::XmlDocument fallback;
        InitLanguageXML("EN", fallback);
    }
}

void LocalizationManager::SetLanguage(std::string langCode) {
    UseTable(langCode);
    ff::PlayerPrefs()->SetString(kPrefsKey, langCode);
    currentLangCode = langCode;
    // Raised last because handlers such as LocalizedText refresh inside this call and need the new
    // table and the new code already in place.
    OnLanguageChangedEvent.Invoke(currentLangCode);
}

void LocalizationManager::UseTable(std::string_view langCode) {
    InitLanguageXML(langCode, xDocLocalizedText);
    xEleRoot = TableRoot(xDocLocalizedText);
}

std::optional<std::string> LocalizationManager::GetLocalizedTextForTag(std::string_view tag) const {
    return TextForTag(xEleRoot, tag);
}

// The name must match exactly; any other root becomes an empty element, which TextForTag answers
// with nothing.
ff::XmlElement LocalizationManager::TableRoot(const ff::XmlDocument& table) {
    ff::XmlElement root = table.Root();
    return root.Name() == "Resources" ? root : ff::XmlElement{};
}

std::optional<std::string> LocalizationManager::TextForTag(const ff::XmlElement& root, std::string_view tag) {
    if (root.IsEmpty()) return std::nullopt;
    std::optional<std::string> text;
    root.ForEachDescendant("string", [&](const ff::XmlElement& entry) {
        // Returning true continues the walk and false ends it, so of two entries with the same
        // name the first supplies the text.
        if (entry.Attribute("name") != tag) return true;
        text = entry.Attribute("text");
        return false;
    });
    return text;
}

// Unlike the string tables, pictures have no English fallback here. Code "fr" with tag "title"
// asks for "LocalizedImages/FR/title" and nothing else.
std::shared_ptr<ff::Sprite> LocalizationManager::GetLocalizedImageForTag(std::string_view tag) const {
    const std::string path =
        fmt::format("LocalizedImages/{}/{}", ff::TextCase::ToUpper(currentLangCode, ""), tag);
    // Most tags have no picture of their own in a language: the caller keeps
    // the one it shows.
    return ff::ResourceLoader::Instance().LoadSprite(path).ValueOr(nullptr);
}

std::string LocalizationManager::GetSystemLanguageCode() {
    return LanguageCodeForName(ff::DeviceLocale::EnglishLanguageName());
}

// A case-sensitive substring search: "Swiss German" contains "German" and gives "DE", while
// "Japanese" matches no word and gives "EN".
std::string LocalizationManager::LanguageCodeForName(std::string_view englishName) {
    for (const auto& [word, code] : kSystemLanguages)
        if (englishName.find(word) != std::string_view::npos) return code;
    return "EN";
}

std::string LocalizationManager::TablePath(std::string_view langCode) {
    return "Localization/Xmls/strings-" + ff::TextCase::ToLower(langCode, "");
}

// Loads each table itself instead of calling InitLanguageXML, whose switch to English would hide a
// missing one.
ff::ErrorOr<void> LocalizationManager::FirstTableFault(const std::vector<std::string>& langCodes) {
    auto& loader = ff::ResourceLoader::Instance();
    // English is checked first and once. Comparing paths rather than codes means "EN" and "en" are
    // both skipped below.
    std::vector<std::string> paths{kFallbackTable};
    for (const std::string& code : langCodes)
        if (TablePath(code) != kFallbackTable) paths.push_back(TablePath(code));
    for (const std::string& path : paths) {
        const ff::ErrorOr<std::string> text = loader.LoadText(path);
        if (text.IsError()) return ff::Error(fmt::format("content error: {}: {}", path, text.Error().Message()));
        const ff::XmlDocument doc = ff::XmlDocument::Parse(*text);
        if (!doc) return ff::Error(fmt::format("content error: {}: {}", path, doc.error()));
        if (TableRoot(doc).IsEmpty())
            return ff::Error(fmt::format(
                "content error: {}: the root element is <{}>, not the <Resources> of a string table", path,
                doc.Root().Name()));
    }
    return {};
}

void LocalizationManager::InitLanguageXML(std::string_view langCode, ff::XmlDocument& xDoc) {
    auto& loader = ff::ResourceLoader::Instance();
    std::string path = TablePath(langCode);
    ff::ErrorOr<std::string> text = loader.LoadText(path);
    if (text.IsError()) {
        // The path changes along with the text, so a later report names the file that was really
        // read.
        path = kFallbackTable;
        text = loader.LoadText(path);
    }
    if (text.IsError()) {
        // The game stops at start on this; until then look-ups find nothing.
        ff::ContentError::Report(fmt::format("content error: {}: not found under {} (the English table is "
                                             "needed as every language's fallback)",
                                             path, loader.Root().string()));
        // Drops the caller's previous table, so look-ups find nothing instead of answering in the
        // old language.
        xDoc = {};
        return;
    }
    // English replaces only a table that fails to load. One that loads but does not parse is
    // reported and not replaced.
    xDoc = ff::XmlDocument::Parse(*text);
    if (!xDoc) ff::ContentError::Report(fmt::format("content error: {}: {}", path, xDoc.error()));
}
