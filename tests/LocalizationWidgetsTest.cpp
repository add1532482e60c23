/*
 * Checks the components that put localized texts and pictures on screen, and the helper functions
 * that fill a label from code. A LocalizedText or LocalizedImage refreshes in two ways: a moment
 * after it is enabled, which the tests bring about with one Scene::Frame, and at once when
 * SetLanguage raises OnLanguageChangedEvent. The helpers in LocalizationExtention write straight
 * away, without a frame. Many tests start from a sentinel, such as the text "placeholder" or a
 * one-pixel sprite, so that an untouched widget can be told from a refreshed one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LocalizationSandbox.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizedImage.h"
#include "localization/LocalizedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// One step of this length is enough for the refresh that waits after enabling.
constexpr double kFrame = 1.0 / 60;

constexpr const char* kEnglish = R"(<Resources>
  <string name="txtPlay" text="Play"/>
  <string name="txtCoins" text="You have #N# coins, #NAME#!"/>
  <string name="txtPair" text="#A# and #B#"/>
</Resources>)";
constexpr const char* kFrench = R"(<Resources><string name="txtPlay" text="Jouer"/></Resources>)";

// A label with a LocalizedText, created live so it wakes at once.
LocalizedText* MakeLabel(Scene& scene, const std::string& tag, Object** out = nullptr) {
    Object* o = scene.CreateObject("label");
    o->AddComponent<Text>()->text = "placeholder";
    auto* localized = o->AddComponent<LocalizedText>();
    // Set after the component has woken, which is in time because the first refresh waits for the
    // next frame.
    localized->txtTag = tag;
    if (out) *out = o;
    return localized;
}

TEST(LocalizedText, RefreshesAfterEnableAndOnLanguageChangeWhileEnabled) {
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    sandbox.Table("fr", kFrench);
    Object* label = nullptr;
    MakeLabel(sandbox.scene(), "txtPlay", &label);
    Text* text = label->GetComponent<Text>();

    std::vector<std::string> seen;
    auto note = [&] { seen.push_back(text->text); };
    note(); // the refresh waits a moment
    sandbox.scene().Frame(kFrame);
    note();
    sandbox.Manager().SetLanguage("FR"); // at once, no frame needed
    note();
    label->SetActive(false);
    sandbox.Manager().SetLanguage("EN"); // not listening while disabled
    note();
    label->SetActive(true);
    // Enabled again but before the frame: still "Jouer", although the language is English by now.
    note();
    sandbox.scene().Frame(kFrame);
    note();
    // One entry per note(): before the first frame, after it, after FR, after EN while inactive,
    // on enabling, and after the last frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"placeholder", "Play", "Jouer", "Jouer", "Jouer", "Play"}));
}

struct GoneCase {
    const char* name;
    std::function<void(LocalizationSandbox&, Object*)> remove;
};

class LocalizedTextGone : public testing::TestWithParam<GoneCase> {};

TEST_P(LocalizedTextGone, StopsListening) {
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    // Taken before the label exists and compared later, so the test does not depend on who else
    // has subscribed to the static event.
    const auto before = LocalizationManager::OnLanguageChangedEvent.SubscriberCount();
    Object* label = nullptr;
    MakeLabel(sandbox.scene(), "txtPlay", &label);
    GetParam().remove(sandbox, label);
    EXPECT_EQ(LocalizationManager::OnLanguageChangedEvent.SubscriberCount(), before);
    // FR has no table in this sandbox; the event is raised all the same.
    sandbox.Manager().SetLanguage("FR"); // must not reach the dead label
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedTextGone,
    testing::Values(GoneCase{"DestroyImmediate",
                             [](LocalizationSandbox& s, Object* o) { s.scene().DestroyImmediate(o); }},
                    GoneCase{"DestroyAtEndOfFrame",
                             [](LocalizationSandbox& s, Object* o) {
                                 // Destroy takes effect at the end of the frame, so one has to run
                                 // before the count is compared.
                                 s.scene().Destroy(o);
                                 s.scene().Frame(kFrame);
                             }},
                    // A scene dropped whole runs no OnDisable.
                    GoneCase{"WithItsScene", [](LocalizationSandbox& s, Object*) { s.Restart(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct TagCase {
    const char* name;
    const char* tag;
    const char* shown; // after the delayed refresh and a language change
};

class LocalizedTextTag : public testing::TestWithParam<TagCase> {};

TEST_P(LocalizedTextTag, BlankTagsLeaveTheTextAlone) {
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    Object* label = nullptr;
    MakeLabel(sandbox.scene(), GetParam().tag, &label);
    sandbox.scene().Frame(kFrame);
    // Setting the language that is already current raises the event too, so both the delayed
    // refresh and the immediate one meet the tag.
    sandbox.Manager().SetLanguage("EN");
    EXPECT_EQ(label->GetComponent<Text>()->text, GetParam().shown);
}

// A blank tag means "leave the text alone", whereas a tag with no entry clears it, so the two must
// not be merged.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizedTextTag,
                         testing::Values(TagCase{"Empty", "", "placeholder"},
                                         TagCase{"Spaces", "   ", "placeholder"},
                                         TagCase{"TabsAndNewlines", "\t\n", "placeholder"},
                                         // Not blank, so looked up as it is: no entry, an empty label.
                                         TagCase{"PaddedTagIsNotTrimmed", " txtPlay", ""},
                                         TagCase{"UnknownTagEmptiesTheLabel", "txtNope", ""},
                                         TagCase{"KnownTag", "txtPlay", "Play"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizedText, TemplateCopyFollowsItsOwnText) {
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    Object* original = nullptr;
    MakeLabel(sandbox.scene(), "txtPlay", &original);
    Object* copy = sandbox.scene().Instantiate(*original);
    // Set apart from the original's text: if the copied LocalizedText still wrote to the
    // original's Text, this one would stay "copy".
    copy->GetComponent<Text>()->text = "copy";
    sandbox.scene().Frame(kFrame);
    EXPECT_EQ(copy->GetComponent<Text>()->text, "Play");
    EXPECT_EQ(original->GetComponent<Text>()->text, "Play");
}

// --- Pictures -------------------------------------------------------------

TEST(LocalizedImage, ShowsTheCurrentLanguagesPictureAndKeepsItWhenThereIsNone) {
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    sandbox.Picture("LocalizedImages/FR/logo");
    // A sprite made in memory, whose identity alone tells that the image was left alone.
    const auto initial = Sprite::FromPixels(1, 1, {0xFF0000FF}).Value();
    Object* o = sandbox.scene().CreateObject("logo");
    Image* image = o->AddComponent<Image>();
    image->sprite = initial;
    o->AddComponent<LocalizedImage>()->txtTag = "logo";

    std::vector<std::string> seen;
    auto note = [&] {
        // The initial sprite is compared first because it comes from no file; for others the
        // folder names the language: LocalizedImages/FR/logo.png gives "FR".
        seen.push_back(image->sprite == initial ? "initial"
                                                : image->sprite->path().parent_path().filename().string());
    };
    sandbox.scene().Frame(kFrame); // EN has no logo
    note();
    sandbox.Manager().SetLanguage("FR");
    note();
    sandbox.Manager().SetLanguage("DE"); // none for DE either: FR's stays
    note();
    EXPECT_EQ(seen, (std::vector<std::string>{"initial", "FR", "FR"}));
}

TEST(LocalizedImage, BlankTagLeavesTheImageAlone) {
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    // A picture that the blank tag would find if it were looked up, so the null sprite below shows
    // that no look-up took place.
    sandbox.Picture("LocalizedImages/EN/ ");
    Object* o = sandbox.scene().CreateObject("logo");
    Image* image = o->AddComponent<Image>();
    o->AddComponent<LocalizedImage>()->txtTag = " ";
    sandbox.scene().Frame(kFrame);
    sandbox.Manager().SetLanguage("EN");
    EXPECT_EQ(image->sprite, nullptr);
}

// --- Filling labels from code ---------------------------------------------

struct ReplaceCase {
    const char* name;
    const char* tag;
    // Pairs of placeholder and value, applied one after the other over the whole text.
    std::vector<SpecialTagReplacer> replacers;
    const char* shown;
};

class LocalizationReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(LocalizationReplace, ReplacesEveryPlaceholderInListOrder) {
    const ReplaceCase& c = GetParam();
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    Object* o = sandbox.scene().CreateObject("label");
    Text* text = o->AddComponent<Text>();
    text->text = "placeholder";
    LocalizationExtention::SetLocalizedTextForTag(text, c.tag, c.replacers);
    EXPECT_EQ(text->text, c.shown);
    // Put back so that the object overload cannot pass on the first call's result.
    text->text = "placeholder";
    LocalizationExtention::SetLocalizedTextForTag(o, c.tag, c.replacers);
    EXPECT_EQ(text->text, c.shown) << "through the object";
}

// SecondSeesFirstsResult runs "#A# and #B#" to "x#B# and #B#" and then to "xy and y".
// EarlierDoesNotSeeLater runs it to "#A# and #A#" and then to "z and z".
// ValueHoldingItsPlaceholder shows that the search goes on behind the inserted value; looking at
// it again would never end, since the value holds "#A#" itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationReplace,
    testing::Values(
        ReplaceCase{
            "BothReplaced", "txtCoins", {{"#N#", "250"}, {"#NAME#", "Ada"}}, "You have 250 coins, Ada!"},
        // The second replacer searches what the first one made.
        ReplaceCase{"SecondSeesFirstsResult", "txtPair", {{"#A#", "x#B#"}, {"#B#", "y"}}, "xy and y"},
        ReplaceCase{"EarlierDoesNotSeeLater", "txtPair", {{"#B#", "#A#"}, {"#A#", "z"}}, "z and z"},
        ReplaceCase{
            "CaseSensitive", "txtCoins", {{"#n#", "1"}, {"#name#", "Bo"}}, "You have #N# coins, #NAME#!"},
        // A prefix of another placeholder is replaced inside it too.
        ReplaceCase{"EveryOccurrence", "txtCoins", {{"#N", "9"}}, "You have 9# coins, 9AME#!"},
        ReplaceCase{"ValueHoldingItsPlaceholder", "txtPair", {{"#A#", "#A##A#"}}, "#A##A# and #B#"},
        ReplaceCase{"EmptyPlaceholderSkipped", "txtPlay", {{"", "x"}}, "Play"},
        ReplaceCase{"NoReplacers", "txtPlay", {}, "Play"},
        ReplaceCase{"UnknownTagEmpties", "txtNope", {{"#N#", "1"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetTagCase {
    const char* name;
    bool hasText;
    bool hasLocalized;
    const char* shown; // "" when there is no text
    // Compared just for rows that have a LocalizedText; PlainText's "" is a filler.
    const char* tag;   // the LocalizedText's tag after
};

class LocalizationSetTag : public testing::TestWithParam<SetTagCase> {};

TEST_P(LocalizationSetTag, RetagsOnlyALocalizedText) {
    const SetTagCase& c = GetParam();
    LocalizationSandbox sandbox;
    sandbox.Table("en", kEnglish);
    Object* o = sandbox.scene().CreateObject("label");
    Text* text = c.hasText ? o->AddComponent<Text>() : nullptr;
    if (text) text->text = "placeholder";
    LocalizedText* localized = c.hasLocalized ? o->AddComponent<LocalizedText>() : nullptr;

    // With neither component the call just has to return, as that row compares nothing afterwards.
    // With both, the tag is stored and the text refreshed within the call.
    LocalizationExtention::SetTag(o, "txtPlay"); // at once, no frame
    if (text) {
        EXPECT_EQ(text->text, c.shown);
    }
    if (localized) {
        EXPECT_EQ(localized->txtTag, c.tag);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalizationSetTag,
                         testing::Values(SetTagCase{"TextWithLocalizedText", true, true, "Play", "txtPlay"},
                                         SetTagCase{"PlainText", true, false, "placeholder", ""},
                                         // The object form goes through the UI text.
                                         SetTagCase{"LocalizedTextWithoutText", false, true, "", ""},
                                         SetTagCase{"NeitherOne", false, false, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ff
