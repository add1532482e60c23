#include <string>

#include "audio/MusicButton.h"
#include "audio/NotificationButton.h"
#include "audio/SoundButton.h"
#include "flow/Settings.h"
#include "flow/TextSizeButton.h"
#include "flow/ThemeSetting.h"
#include "flow/UIController.h"
#include "scene/GameLinks.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

// Rows are kept tight so that the whole list fits the shortest screen
// (9:16) in every language without scrolling.
constexpr float kRowWidth = Style::kPopupWidth - 2 * Style::kMargin;
constexpr float kRowHeight = 128;
constexpr float kRowStep = kRowHeight + 18;
constexpr float kFirstRowTop = -170;
// The value rows, top to bottom: the three switches, the theme, and the
// text size's row under the theme.
constexpr int kThemeRow = 3;
constexpr int kValueRows = 5;
// Below them: the language, the moving of progress to another device, the
// two links side by side, then the version.
constexpr float kLanguageTop = kFirstRowTop - kValueRows * kRowStep;
constexpr float kMoveProgressTop = kLanguageTop - kRowStep;
constexpr float kLinksTop = kMoveProgressTop - kRowStep;
constexpr float kVersionTop = kLinksTop - kRowStep;
constexpr float kCardHeight = -kVersionTop + 80;
constexpr float kLinkWidth = (kRowWidth - 24) / 2;
// The labels of each list are drawn at one size: when one of them must be
// set smaller to fit, the others are set so too.
struct Lists {
    int rowTitles = UiKit::NewSizeGroup();
    int switchWords = UiKit::NewSizeGroup();
    int values = UiKit::NewSizeGroup();
    int wideButtons = UiKit::NewSizeGroup();
    int links = UiKit::NewSizeGroup();
};
// The widgets of one switch row, for its toggle component to hold.
struct SwitchRow {
    ff::Button* button;
    ff::Image* image;
    ff::Text* txtOnText;
    ff::Text* txtOffText;
};

// A soft band with an icon and a name on the left; what it sets goes on
// the right, within `valueWidth`.
Object* ValueRow(Object* card, int index, const std::string& name, const std::string& icon,
                 const std::string& titleTag, float valueWidth, const Lists& lists) {
    Object* row = Place(Node(card, name), {0.5f, 1}, {0.5f, 1}, {0, kFirstRowTop - index * kRowStep},
                        {kRowWidth, kRowHeight});
    Fill(row, Style::kCardSoft, Style::kButtonRadius)->raycastTarget = false;
    ff::Text* glyph = Label(row, "icon", icon, 60, Style::kInk);
    glyph->growsWithTextSize = false; // a symbol sized to its band
    Place(&glyph->object(), {0, 0.5f}, {0, 0.5f}, {26, 0}, {90, 90});
    ff::Text* title = LocalizedLabel(row, "txtTitle", titleTag, Style::kBodySize, Style::kInk, ff::FontStyle::Bold,
                                     ff::TextAnchor::MiddleLeft);
    // Two lines where one is not enough ("Taille du texte").
    title->wrap = true;
    title->sizeGroup = lists.rowTitles;
    Place(&title->object(), {0, 0.5f}, {0, 0.5f}, {130, 0}, {kRowWidth - 130 - valueWidth - 40, kRowHeight - 16});
    return row;
}

// A switch row: its name with its "on" or "off" word under it, and the
// switch on the right, so the name has the row's width.
SwitchRow Row(Object* card, int index, const std::string& name, const std::string& icon, const std::string& titleTag,
              const std::string& buttonName, const Lists& lists) {
    constexpr float kSwitchWidth = 160 + 26;
    Object* row = ValueRow(card, index, name, icon, titleTag, kSwitchWidth, lists);
    const float textWidth = kRowWidth - 130 - kSwitchWidth - 30;
    Object* title = row->Find("txtTitle");
    title->GetComponent<ff::Text>()->wrap = false;
    Place(title, {0, 0.5f}, {0, 0.5f}, {130, 18}, {textWidth, 68});

    const auto word = [&](const std::string& label, const std::string& tag) {
        ff::Text* text = LocalizedLabel(row, label, tag, Style::kSmallSize * 0.85f, Style::kInkSoft,
                                        ff::FontStyle::Regular, ff::TextAnchor::MiddleLeft);
        text->sizeGroup = lists.switchWords;
        Place(&text->object(), {0, 0.5f}, {0, 0.5f}, {130, -34}, {textWidth, 44});
        return text;
    };
    ff::Text* on = word("txtOnText", "txtOn");
    ff::Text* off = word("txtOffText", "txtOff");

    Object* toggle = Place(Node(row, buttonName), {1, 0.5f}, {1, 0.5f}, {-26, 0}, {160, 90});
    auto* image = toggle->AddComponent<ff::Image>();
    image->sprite = SignSprites::SwitchOn();
    auto* button = AddButton(toggle);
    return {button, image, on, off};
}

// The way to the language screen, the two pages outside the game, and the version.
void BuildLinks(Object* card, Settings& settings, const Lists& lists) {
    ff::Button* language = ActionButton(card, "btnSelectLanguage", "txtLanguage", ButtonKind::Primary, {0.5f, 1},
                                        {0, kLanguageTop - kRowHeight / 2}, {kRowWidth, kRowHeight});
    SceneParts::OnTap(language, &settings, &Settings::OnSelectLanguageButtonPressed);
    ff::Button* move = ActionButton(card, "btnMoveProgress", "txtMoveProgress", ButtonKind::Secondary, {0.5f, 1},
                                    {0, kMoveProgressTop - kRowHeight / 2}, {kRowWidth, kRowHeight});
    SceneParts::OnTap(move, &settings, &Settings::OnMoveProgressButtonPressed);
    for (ff::Button* wide : {language, move})
        wide->object().Find("face/label")->GetComponent<ff::Text>()->sizeGroup = lists.wideButtons;
    const auto link = [&](const char* name, const char* tag, float x) {
        ff::Button* button = ActionButton(card, name, tag, ButtonKind::Secondary, {0.5f, 1},
                                          {x, kLinksTop - kRowHeight / 2}, {kLinkWidth, kRowHeight});
        // Some languages' names for these are long: they may set smaller.
        if (Object* label = button->object().Find("face/label")) {
            auto* text = label->GetComponent<ff::Text>();
            text->fontSize = Style::kBodySize; // the pair alike, whichever name is longer
            text->minFontSize = 26;
            text->wrap = true; // two words may take two lines
            text->sizeGroup = lists.links;
        }
        return button;
    };
    ff::Button* privacy = link("btnPrivacyPolicy", "txtPrivacy", -(kLinkWidth + 24) / 2);
    SceneParts::OnTap(privacy, &settings, &Settings::OnPrivacyPolicyButtonPressed);
    ff::Button* store = link("btnSupport", "txtRateUs", (kLinkWidth + 24) / 2);
    SceneParts::OnTap(store, &settings, &Settings::OnSupportButtonPressed);
    ff::Text* version = Label(card, "txtAppVersion", "", Style::kSmallSize, Style::kInkSoft);
    Place(&version->object(), {0.5f, 1}, {0.5f, 1}, {0, kVersionTop - 10}, {kRowWidth, 60});
    settings.txtAppVersion = version;
}

// The theme's row: a tap on its value button moves to the next theme.
constexpr float kValueWidth = 300;

void BuildThemeRow(Object* card, const Lists& lists) {
    Object* row = ValueRow(card, kThemeRow, "themeRow", "🎨", "txtTheme", kValueWidth, lists);
    ff::Button* value = ActionButton(row, "btnTheme", "txtThemeLight", ButtonKind::Secondary, {1, 0.5f},
                                     {-16 - kValueWidth / 2, 0}, {kValueWidth, kRowHeight - 24});
    if (auto* setting = card->scene().FindObjectOfType<ThemeSetting>(true)) {
        setting->btnTheme = value;
        if (Object* label = value->object().Find("face/label")) {
            auto* text = label->GetComponent<ff::Text>();
            text->fontSize = Style::kSmallSize;
            text->minFontSize = 26;
            text->sizeGroup = lists.values;
            setting->txtThemeValue = text;
        }
    }
}

// The text size's row, under the theme's and of its form: a tap on its value
// button moves to the next size.
void BuildTextSizeRow(Object* card, const Lists& lists) {
    Object* row = ValueRow(card, kThemeRow + 1, "textSizeRow", "🔠", "txtTextSize", kValueWidth, lists);
    ff::Button* button = ActionButton(row, "btnTextSize", TextSizeButton::NameTag(ff::TextSize::Normal),
                                      ButtonKind::Secondary, {1, 0.5f}, {-16 - kValueWidth / 2, 0},
                                      {kValueWidth, kRowHeight - 24});
    ff::Text* name = button->object().Find("face/label")->GetComponent<ff::Text>();
    name->fontSize = Style::kSmallSize;
    name->minFontSize = 26;
    name->sizeGroup = lists.values;
    auto* sizeButton = button->object().AddComponent<TextSizeButton>();
    sizeButton->btnTextSize = button;
    sizeButton->txtTextSizeName = name->object().GetComponent<LocalizedText>();
}

} // namespace

Object* SceneParts::BuildSettings(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "Settings", "txtSettings", kCardHeight);
    auto* settings = popup->AddComponent<Settings>();
    settings->privacyPolicyURL = GameLinks::kPrivacyPolicy;
    SceneParts::OnTap(close, settings, &Settings::OnCloseButtonPressed);
    const Lists lists;
    BuildLinks(card, *settings, lists);
    BuildThemeRow(card, lists);
    BuildTextSizeRow(card, lists);

    const SwitchRow sound = Row(card, 0, "soundRow", "🔊", "txtSound", "btnSound", lists);
    auto* soundButton = sound.button->object().AddComponent<SoundButton>();
    soundButton->btnSound = sound.button;
    soundButton->btnSoundImage = sound.image;
    soundButton->soundOnSprite = SignSprites::SwitchOn();
    soundButton->soundOffSprite = SignSprites::SwitchOff();
    soundButton->txtOnText = sound.txtOnText;
    soundButton->txtOffText = sound.txtOffText;

    const SwitchRow music = Row(card, 1, "musicRow", "🎵", "txtMusic", "btnMusic", lists);
    auto* musicButton = music.button->object().AddComponent<MusicButton>();
    musicButton->btnMusic = music.button;
    musicButton->btnMusicImage = music.image;
    musicButton->musicOnSprite = SignSprites::SwitchOn();
    musicButton->musicOffSprite = SignSprites::SwitchOff();
    musicButton->txtOnText = music.txtOnText;
    musicButton->txtOffText = music.txtOffText;

    const SwitchRow notification = Row(card, 2, "notificationRow", "🔔", "txtNotifications", "btnNotification", lists);
    auto* notificationButton = notification.button->object().AddComponent<NotificationButton>();
    notificationButton->btnNotification = notification.button;
    notificationButton->btnNotificationImage = notification.image;
    notificationButton->notificationOnSprite = SignSprites::SwitchOn();
    notificationButton->notificationOffSprite = SignSprites::SwitchOff();
    notificationButton->txtOnText = notification.txtOnText;
    notificationButton->txtOffText = notification.txtOffText;
    return popup;
}
