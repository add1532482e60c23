#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/base/ErrorOr.h"
#include "core/Singleton.h"
#include "localization/LocalizationInfo.h"
#include "platform/runtime/Event.h"
#include "platform/content/Sprite.h"
#include "platform/base/XmlDocument.h"
#include "platform/base/XmlElement.h"

// Owns the current language: picks it at start (the player's stored choice,
// else the device language), keeps that language's string table parsed, and
// answers text and picture look-ups by tag. Codes are compared exactly; only
// resource paths change their case.
class LocalizationManager : public Singleton<LocalizationManager> {
    FF_COMPONENT(LocalizationManager)

public:
    static constexpr const char* kPrefsKey = "currentLangCode";
    static constexpr const char* kFallbackTable = "Localization/Xmls/strings-en";

    // Raised after every SetLanguage with the requested code.
    static inline ff::Event<std::string> OnLanguageChangedEvent;

    std::string defaultLangCode = "EN";
    // Read directly by the screen controller and the level reader.
    std::string currentLangCode = "EN";
    LocalizationInfo localizationInfo;

    // Replaces the singleton's registration step: chooses and loads the
    // language. Raises no event.
    void Awake() override;

    // Loads the table (English when the code has none), stores the code as
    // the player's choice and raises OnLanguageChangedEvent, even when the
    // code is already the current one.
    void SetLanguage(std::string langCode);
    std::string getCurrentLanguageCode() const { return currentLangCode; }

    // The "text" of the first "string" entry named `tag`; nothing when the
    // table has no such entry or its root is not "Resources". Walks the table
    // on every call.
    std::optional<std::string> GetLocalizedTextForTag(std::string_view tag) const;
    // The picture "LocalizedImages/<CODE>/<tag>"; null when there is none.
    std::shared_ptr<ff::Sprite> GetLocalizedImageForTag(std::string_view tag) const;

    static std::string GetSystemLanguageCode();
    // Maps an English language name ("Spanish", "Swiss German") to a code.
    static std::string LanguageCodeForName(std::string_view englishName);
    // "Localization/Xmls/strings-" + the code in lower case.
    static std::string TablePath(std::string_view langCode);
    static void InitLanguageXML(std::string_view langCode, ff::XmlDocument& xDoc);
    // The table's root when it is "Resources" (a table of anything else
    // holds no texts); empty otherwise.
    static ff::XmlElement TableRoot(const ff::XmlDocument& table);
    // The "text" of the first "string" entry under `root` named `tag`.
    static std::optional<std::string> TextForTag(const ff::XmlElement& root, std::string_view tag);
    // The first table of these languages (and the English fallback) that is
    // missing, unreadable, not XML or not a <Resources> table, as a content
    // error line; checked at start, so a language switch never meets one.
    static ff::ErrorOr<void> FirstTableFault(const std::vector<std::string>& langCodes);

private:
    void UseTable(std::string_view langCode);

    ff::XmlDocument xDocLocalizedText;
    ff::XmlElement xEleRoot; // empty unless the table's root is "Resources"
};
