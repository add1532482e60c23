/*
 * Drives the LocalizationManager through start-up, language switches, text look-ups and localized
 * pictures, against string tables and pictures written into a sandbox. The order in each test
 * matters: tables, pictures and stored preferences go in first, because the sandbox's first
 * Manager() call creates the manager, which then picks and loads a language. From there the tests
 * call SetLanguage or a look-up and read the result back through the manager, the preferences, the
 * static OnLanguageChangedEvent and ContentError. The current code and the table in use can
 * differ, as a code without a table stays current while English supplies the texts.
 */
#include "localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "LocalizationSandbox.h"
#include "ScopedEnv.h"

namespace ff {
namespace {

// --- Start-up: the stored choice, else the device language ---------------

struct StartCase {
    const char* name;
    const char* deviceLocale;                             // LC_ALL of the device
    // Three kinds of start: nullopt writes no key, a string is a stored choice, an int is a value
    // of the wrong type.
    std::optional<std::variant<int, std::string>> stored; // under "currentLangCode"
    const char* code;                                     // current code after start
    const char* levelText;                                // txtLevel after start
};

class LocalizationStart : public testing::TestWithParam<StartCase> {};

TEST_P(LocalizationStart, PicksAndLoadsTheLanguage) {
    const StartCase& c = GetParam();
    LocalizationSandbox sandbox;
    // Lifts the "English" override the sandbox has just set, so that the locale variables below
    // decide.
    DeviceLocale::SetOverrideLanguageName("");
    ScopedEnv env({{"LC_ALL", c.deviceLocale}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}});
    sandbox.LevelTable("en", "Level");
    sandbox.LevelTable("es", "Nivel");
    sandbox.LevelTable("fr", "Niveau");
    // Tables outside the tables' folder, where a stored code that climbs out
    // of it would lead.
    const std::string leaked = "<Resources><string name=\"txtLevel\" text=\"Leaked\"/></Resources>";
    // For a stored "x/../../../secret" the name Localization/Xmls/strings-x/../../../secret.xml
    // comes down to this file: the first ".." cancels "strings-x", the next two leave Xmls and
    // Localization.
    sandbox.File("secret.xml", leaked);
    // For "/../../strings-SECRET", lower-cased,
    // Localization/Xmls/strings-/../../strings-secret.xml comes down to this file.
    sandbox.File("Localization/strings-secret.xml", leaked);
    if (c.stored) {
        if (auto* s = std::get_if<std::string>(&*c.stored))
            sandbox.prefs().SetString(LocalizationManager::kPrefsKey, *s);
        else
            sandbox.prefs().SetInt(LocalizationManager::kPrefsKey, std::get<int>(*c.stored));
    }
    std::vector<std::string> events;
    struct Listener : Trackable {
        explicit Listener(std::vector<std::string>* out) : out(out) {}
        std::vector<std::string>* out;
        void On(std::string code) { out->push_back(code); }
    } listener{&events};
    // Subscribed before the manager exists; added later, it would miss an event raised during
    // start-up and the emptiness check would prove nothing.
    LocalizationManager::OnLanguageChangedEvent.Add(&listener, &Listener::On);

    LocalizationManager& manager = sandbox.Manager();

    // The event is static and outlives the sandbox, so the local listener is taken off by hand.
    LocalizationManager::OnLanguageChangedEvent.Remove(&listener, &Listener::On);
    EXPECT_EQ(manager.currentLangCode, c.code);
    EXPECT_EQ(manager.getCurrentLanguageCode(), c.code);
    // The look-up returns an optional, so an absent entry fails here as well as a wrong text.
    EXPECT_EQ(manager.GetLocalizedTextForTag("txtLevel"), c.levelText);
    EXPECT_TRUE(events.empty()) << "start-up raises no language change";
    // The device's language is never written down; only the player's choice is.
    if (c.stored) {
        EXPECT_TRUE(sandbox.prefs().HasKey(LocalizationManager::kPrefsKey));
    } else {
        EXPECT_FALSE(sandbox.prefs().HasKey(LocalizationManager::kPrefsKey));
    }
    // Checked for the rows without a table of their own too: falling back to English is not
    // recorded as an error. The message dereferences First() only when the check has failed and
    // there is an error to show.
    EXPECT_FALSE(ContentError::First()) << *ContentError::First();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationStart,
    testing::Values(StartCase{"SpanishDevice", "es_ES.UTF-8", std::nullopt, "ES", "Nivel"},
                    StartCase{"PortugueseDeviceIsEnglish", "pt_BR.UTF-8", std::nullopt, "EN", "Level"},
                    // "Swiss German" contains "German"; there is no German table here.
                    StartCase{"SwissGermanDeviceWithoutTable", "gsw_CH", std::nullopt, "DE", "Level"},
                    StartCase{"StoredChoiceBeatsDevice", "es_ES.UTF-8", std::string("FR"), "FR", "Niveau"},
                    StartCase{"StoredCodeWithoutTable", "es_ES.UTF-8", std::string("SV"), "SV", "Level"},
                    // Codes are kept exactly as stored; only the table path is lower-cased.
                    StartCase{"StoredLowerCaseCodeKept", "pt_BR", std::string("es"), "es", "Nivel"},
                    // A stored value of the wrong type reads as the default, not as absent.
                    StartCase{"StoredIntReadsAsDefault", "es_ES.UTF-8", 7, "EN", "Level"},
                    // The stored code is outside input: whatever it holds, only
                    // the tables' own folder is read, and English stands in.
                    StartCase{"StoredCodeClimbingToTheRoot", "es_ES.UTF-8", std::string("x/../../../secret"), "x/../../../secret", "Level"},
                    StartCase{"StoredCodeClimbingOneFolder", "es_ES.UTF-8", std::string("/../../strings-SECRET"), "/../../strings-SECRET", "Level"},
                    StartCase{"StoredCodeClimbingPastTheRoot", "es_ES.UTF-8", std::string("../../../../../../etc/passwd"), "../../../../../../etc/passwd", "Level"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Switching language ---------------------------------------------------

struct SwitchStep {
    std::string code;      // passed to SetLanguage
    std::string levelText; // txtLevel after it
};

struct SwitchCase {
    const char* name;
    // Must not be empty: the test reads the last step with back().
    std::vector<SwitchStep> steps;
};

class LocalizationSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(LocalizationSwitch, StoresTheRequestedCodeAndTellsListeners) {
    const SwitchCase& c = GetParam();
    LocalizationSandbox sandbox;
    sandbox.LevelTable("en", "Level");
    sandbox.LevelTable("fr", "Niveau");
    LocalizationManager& manager = sandbox.Manager();
    // Follows from the sandbox's "English" device language and its empty store.
    ASSERT_EQ(manager.currentLangCode, "EN");

    // Each listener notes what it saw and what the manager reported then.
    std::vector<std::string> log;
    struct Listener : Trackable {
        Listener(std::vector<std::string>* log, const char* who) : log(log), who(who) {}
        std::vector<std::string>* log;
        const char* who;
        // Asks the manager from inside the callback, so an entry such as "first:FR:FR:Niveau"
        // proves that the current code and the table were already switched when the event was
        // raised. A missing text is logged as "-".
        void On(std::string code) {
            const auto* m = LocalizationManager::Instance();
            log->push_back(std::string(who) + ":" + code + ":" + m->currentLangCode + ":" +
                           m->GetLocalizedTextForTag("txtLevel").value_or("-"));
        }
    } first{&log, "first"}, second{&log, "second"};
    LocalizationManager::OnLanguageChangedEvent.Add(&first, &Listener::On);
    LocalizationManager::OnLanguageChangedEvent.Add(&second, &Listener::On);

    std::vector<std::string> expected;
    for (const auto& [code, levelText] : c.steps) {
        manager.SetLanguage(code);
        // The code appears twice because the announced one and the manager's current one must
        // agree, even where the text comes from the English table.
        const std::string seen = code + ":" + code + ":" + levelText;
        expected.push_back("first:" + seen);
        expected.push_back("second:" + seen);
    }
    LocalizationManager::OnLanguageChangedEvent.Remove(&first, &Listener::On);
    LocalizationManager::OnLanguageChangedEvent.Remove(&second, &Listener::On);

    const SwitchStep& last = c.steps.back();
    // Comparing the whole log also catches an event raised twice or not at all.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(manager.currentLangCode, last.code);
    EXPECT_EQ(sandbox.prefs().GetString(LocalizationManager::kPrefsKey, "none"), last.code);
    EXPECT_EQ(manager.GetLocalizedTextForTag("txtLevel"), last.levelText);
}

// SameCodeAgainReloadsAndAnnounces expects four log entries for its two steps, so setting the
// current code again must not be cut short as a no-op.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationSwitch,
    testing::Values(SwitchCase{"ToFrench", {{"FR", "Niveau"}}},
                    // No German table: English texts, but "DE" is current, stored and announced.
                    SwitchCase{"ToCodeWithoutTable", {{"DE", "Level"}}},
                    SwitchCase{"SameCodeAgainReloadsAndAnnounces", {{"EN", "Level"}, {"EN", "Level"}}},
                    SwitchCase{"OutOfTheFallbackAgain",
                               {{"DE", "Level"}, {"FR", "Niveau"}, {"EN", "Level"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares its suite name with the parameterised tests above without a clash, since those are
// registered as Cases/LocalizationSwitch.
TEST(LocalizationSwitch, ChoiceIsKeptForTheNextStart) {
    LocalizationSandbox sandbox;
    sandbox.LevelTable("en", "Level");
    sandbox.LevelTable("fr", "Niveau");
    sandbox.Manager().SetLanguage("FR");

    sandbox.Restart();
    // Set before the next Manager() call, which creates the new manager. Without the stored "FR"
    // this would lead to "ES" and, for want of a Spanish table, "Level".
    DeviceLocale::SetOverrideLanguageName("Spanish");
    EXPECT_EQ(sandbox.Manager().currentLangCode, "FR");
    EXPECT_EQ(sandbox.Manager().GetLocalizedTextForTag("txtLevel"), "Niveau");
}

// --- Look-ups in a table --------------------------------------------------

struct LookupCase {
    const char* name;
    const char* xml;
    const char* tag;
    // nullopt: no entry found, which is not the same as an entry with the text "".
    std::optional<std::string> text;
};

class LocalizationLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(LocalizationLookup, FindsTheFirstEntryNamedExactly) {
    const LookupCase& c = GetParam();
    LocalizationSandbox sandbox;
    sandbox.Table("en", c.xml);
    EXPECT_EQ(sandbox.Manager().GetLocalizedTextForTag(c.tag), c.text);
}

const std::optional<std::string> nothing;

// The look-up follows document order, not depth: in FirstInDocumentOrderAcrossDepths "deep" sits a
// level lower than "shallow" but comes earlier, so it wins. An entry needs an exact "string"
// element under an exact "Resources" root; its text is the attribute, not the element's body.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationLookup,
    testing::Values(
        LookupCase{
            "DuplicateFirstWins",
            R"(<Resources><string name="txtLevel" text="Level"/><string name="txtLevel" text="Stage"/></Resources>)",
            "txtLevel", "Level"},
        LookupCase{
            "NestedTwoLevelsDown",
            R"(<Resources><group><menu><string name="txtPlay" text="Play"/></menu></group></Resources>)",
            "txtPlay", "Play"},
        LookupCase{
            "FirstInDocumentOrderAcrossDepths",
            R"(<Resources><a><string name="t" text="deep"/></a><string name="t" text="shallow"/></Resources>)",
            "t", "deep"},
        LookupCase{"OtherRootFindsNothing", R"(<Strings><string name="txtPlay" text="Play"/></Strings>)",
                   "txtPlay", nothing},
        LookupCase{"RootNameIsCaseSensitive",
                   R"(<resources><string name="txtPlay" text="Play"/></resources>)", "txtPlay", nothing},
        LookupCase{
            "TagsDifferingInCaseAreDifferent",
            R"(<Resources><string name="txtlevel" text="lower"/><string name="txtLevel" text="Level"/></Resources>)",
            "txtLevel", "Level"},
        LookupCase{"TagIsNotTrimmed", R"(<Resources><string name="txtLevel" text="Level"/></Resources>)",
                   " txtLevel", nothing},
        LookupCase{
            "OnlyStringElementsCount",
            R"(<Resources><item name="t" text="item"/><String name="t" text="caps"/><string name="t" text="yes"/></Resources>)",
            "t", "yes"},
        LookupCase{"ContentBetweenTagsIsIgnored",
                   R"(<Resources><string name="t" text="attr">body</string></Resources>)", "t", "attr"},
        LookupCase{"EntitiesResolved",
                   R"(<Resources><string name="t" text="Tom &amp; Jerry&#160;&#233;&lt;3"/></Resources>)",
                   "t", "Tom & Jerry\u00a0\u00e9<3"},
        LookupCase{"EmptyTextIsFound", R"(<Resources><string name="t" text=""/></Resources>)", "t", ""},
        LookupCase{"MissingTagFindsNothing", R"(<Resources><string name="a" text="A"/></Resources>)", "b",
                   nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationTables, MissingEnglishTableIsAContentError) {
    LocalizationSandbox sandbox;
    // Just French here, so the English start finds no table; the manager does not turn to another
    // language's.
    sandbox.LevelTable("fr", "Niveau");
    EXPECT_EQ(sandbox.Manager().GetLocalizedTextForTag("txtLevel"), nothing);
    ASSERT_TRUE(ContentError::First());
    EXPECT_NE(ContentError::First()->find("Localization/Xmls/strings-en"), std::string::npos)
        << *ContentError::First();
}

TEST(LocalizationTables, MalformedTableIsAContentErrorNamingIt) {
    LocalizationSandbox sandbox;
    sandbox.LevelTable("en", "Level");
    // The string element is never closed, so </Resources> does not match it and the parse fails.
    sandbox.Table("fr", "<Resources><string name=\"txtLevel\" text=\"Niveau\"></Resources>");
    sandbox.Manager().SetLanguage("FR");
    // A broken table is not treated like an absent one: English does not stand in, even though its
    // table loaded moments before.
    EXPECT_EQ(sandbox.Manager().GetLocalizedTextForTag("txtLevel"), nothing);
    ASSERT_TRUE(ContentError::First());
    EXPECT_NE(ContentError::First()->find("Localization/Xmls/strings-fr"), std::string::npos)
        << *ContentError::First();
}

// --- Localized pictures ---------------------------------------------------

struct PictureCase {
    const char* name;
    const char* code; // passed to SetLanguage
    const char* file; // the one picture present
    bool found;       // for tag "banner"
};

class LocalizationPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(LocalizationPicture, LooksOnlyInTheCurrentCodesFolder) {
    const PictureCase& c = GetParam();
    LocalizationSandbox sandbox;
    sandbox.LevelTable("en", "Level");
    sandbox.Picture(c.file);
    sandbox.Manager().SetLanguage(c.code);
    const auto sprite = sandbox.Manager().GetLocalizedImageForTag("banner");
    // A null sprite is a result here, not a failure: NoFallbackToEnglish expects it.
    EXPECT_EQ(sprite != nullptr, c.found);
    if (sprite) {
        EXPECT_EQ(sprite->path(), sandbox.root() / (std::string(c.file) + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationPicture,
    testing::Values(PictureCase{"InOwnFolder", "FR", "LocalizedImages/FR/banner", true},
                    // The folder is upper case whatever the code's case.
                    PictureCase{"LowerCaseCodeUsesUpperFolder", "fr", "LocalizedImages/FR/banner", true},
                    // A code without a table still looks in its own folder ...
                    PictureCase{"CodeWithoutTable", "DE", "LocalizedImages/DE/banner", true},
                    // ... and never in English's.
                    PictureCase{"NoFallbackToEnglish", "DE", "LocalizedImages/EN/banner", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ff
