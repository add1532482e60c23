#include <string>

#include "audio/MusicButton.h"
#include "audio/NotificationButton.h"
#include "audio/SoundButton.h"
#include "flow/Settings.h"
#include "flow/TextSizeButton.h"
#include "flow/UIController.h"
#include "scene/GameLinks.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kRowWidth = Style::kPopupWidth - 2 * Style::kMargin;
// Eight rows under the title: a little closer than the popups' usual spacing,
// so the card stays clear of the header above it.
constexpr float kRowHeight = 140;
constexpr float kRowStep = kRowHeight + 20;
constexpr float kFirstRowTop = -200;
// The three switches, then the text size in a row of the same form.
constexpr int kSwitchRows = 4;
// Below them: the language, moving the progress, the two links (each a row of its own:
// side by side, some languages' words would not fit), then the version.
constexpr float kLanguageTop = kFirstRowTop - kSwitchRows * kRowStep;
constexpr float kMoveProgressTop = kLanguageTop - kRowStep;
constexpr float kPrivacyTop = kMoveProgressTop - kRowStep;
constexpr float kStoreTop = kPrivacyTop - kRowStep;
constexpr float kVersionTop = kStoreTop - kRowStep;
constexpr float kCardHeight = -kVersionTop + 100;
// Where the privacy policy lives; a build for a store sets its own.

// The widgets of one switch row, for its toggle component to hold.
struct SwitchRow {
    ff::Button* button;
    ff::Image* image;
    ff::Text* txtOnText;
    ff::Text* txtOffText;
};

// A row's soft band, with its icon and its name on the left.
void RowBand(Object* row, const std::string& icon, const std::string& titleTag, float titleWidth = 330) {
    Fill(row, Style::kCardSoft, Style::kButtonRadius)->raycastTarget = false;
    ff::Text* glyph = Label(row, "icon", icon, 64, Style::kInk);
    glyph->growsWithTextSize = false;
    Place(&glyph->object(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {96, 96});
    ff::Text* title = LocalizedLabel(row, "txtTitle", titleTag, Style::kBodySize, Style::kInk, ff::FontStyle::Bold,
                                     ff::TextAnchor::MiddleLeft);
    Place(&title->object(), {0, 0.5f}, {0, 0.5f}, {146, 0}, {titleWidth, 100});
}

// A soft band with the switch's icon and name on the left and the switch,
// with its "on" or "off" word, on the right.
SwitchRow Row(Object* card, int index, const std::string& name, const std::string& icon, const std::string& titleTag,
              const std::string& buttonName) {
    Object* row = Place(Node(card, name), {0.5f, 1}, {0.5f, 1}, {0, kFirstRowTop - index * kRowStep},
                        {kRowWidth, kRowHeight});
    // The name ends where the "on" or "off" word may begin, so a large text
    // size sets a long name smaller instead of over the word.
    constexpr float kWordRight = 196, kWordWidth = 150;
    RowBand(row, icon, titleTag, kRowWidth - kWordRight - kWordWidth - 146 - 8);

    const auto word = [&](const std::string& label, const std::string& tag) {
        ff::Text* text = LocalizedLabel(row, label, tag, Style::kSmallSize, Style::kInkSoft, ff::FontStyle::Regular,
                                        ff::TextAnchor::MiddleRight);
        Place(&text->object(), {1, 0.5f}, {1, 0.5f}, {-kWordRight, 0}, {kWordWidth, 90});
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

// The text size: the band of a switch row, and on its right a button with
// the current size's name that moves to the next size.
void BuildTextSizeRow(Object* card, int index) {
    Object* row = Place(Node(card, "textSizeRow"), {0.5f, 1}, {0.5f, 1}, {0, kFirstRowTop - index * kRowStep},
                        {kRowWidth, kRowHeight});
    constexpr float kButtonWidth = 290, kButtonRight = 26;
    // The name keeps clear of the button whatever the language.
    RowBand(row, "🔠", "txtTextSize", kRowWidth - 146 - kButtonWidth - kButtonRight - 16);
    ff::Button* button = ActionButton(row, "btnTextSize", TextSizeButton::NameTag(ff::TextSize::Normal),
                                      ButtonKind::Secondary, {1, 0.5f}, {-kButtonRight - kButtonWidth / 2, 0},
                                      {kButtonWidth, 100});
    ff::Text* name = button->object().Find("face/label")->GetComponent<ff::Text>();
    name->fontSize = Style::kSmallSize;
    name->minFontSize = Style::kSmallSize * 0.6f;
    auto* sizeButton = button->object().AddComponent<TextSizeButton>();
    sizeButton->btnTextSize = button;
    sizeButton->txtTextSizeName = name->object().GetComponent<LocalizedText>();
}

// The way to the language screen, the two pages outside the game, and the version.
void BuildLinks(Object* card, Settings& settings) {
    ff::Button* language = ActionButton(card, "btnSelectLanguage", "txtLanguage", ButtonKind::Primary, {0.5f, 1},
                                        {0, kLanguageTop - kRowHeight / 2}, {kRowWidth, kRowHeight});
    SceneParts::OnTap(language, &settings, &Settings::OnSelectLanguageButtonPressed);
    ff::Button* move = ActionButton(card, "btnMoveProgress", "txtMoveProgress", ButtonKind::Secondary, {0.5f, 1},
                                    {0, kMoveProgressTop - kRowHeight / 2}, {kRowWidth, kRowHeight});
    SceneParts::OnTap(move, &settings, &Settings::OnMoveProgressButtonPressed);
    ff::Button* privacy = ActionButton(card, "btnPrivacyPolicy", "txtPrivacy", ButtonKind::Secondary, {0.5f, 1},
                                       {0, kPrivacyTop - kRowHeight / 2}, {kRowWidth, kRowHeight});
    SceneParts::OnTap(privacy, &settings, &Settings::OnPrivacyPolicyButtonPressed);
    ff::Button* store = ActionButton(card, "btnSupport", "txtRateUs", ButtonKind::Secondary, {0.5f, 1},
                                     {0, kStoreTop - kRowHeight / 2}, {kRowWidth, kRowHeight});
    SceneParts::OnTap(store, &settings, &Settings::OnSupportButtonPressed);
    ff::Text* version = Label(card, "txtAppVersion", "", Style::kSmallSize, Style::kInkSoft);
    Place(&version->object(), {0.5f, 1}, {0.5f, 1}, {0, kVersionTop}, {kRowWidth, 70});
    settings.txtAppVersion = version;
}

} // namespace

Object* SceneParts::BuildSettings(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "Settings", "txtSettings", kCardHeight);
    auto* settings = popup->AddComponent<Settings>();
    settings->privacyPolicyURL = GameLinks::kPrivacyPolicy;
    SceneParts::OnTap(close, settings, &Settings::OnCloseButtonPressed);
    BuildLinks(card, *settings);

    const SwitchRow sound = Row(card, 0, "soundRow", "🔊", "txtSound", "btnSound");
    auto* soundButton = sound.button->object().AddComponent<SoundButton>();
    soundButton->btnSound = sound.button;
    soundButton->btnSoundImage = sound.image;
    soundButton->soundOnSprite = SignSprites::SwitchOn();
    soundButton->soundOffSprite = SignSprites::SwitchOff();
    soundButton->txtOnText = sound.txtOnText;
    soundButton->txtOffText = sound.txtOffText;

    const SwitchRow music = Row(card, 1, "musicRow", "🎵", "txtMusic", "btnMusic");
    auto* musicButton = music.button->object().AddComponent<MusicButton>();
    musicButton->btnMusic = music.button;
    musicButton->btnMusicImage = music.image;
    musicButton->musicOnSprite = SignSprites::SwitchOn();
    musicButton->musicOffSprite = SignSprites::SwitchOff();
    musicButton->txtOnText = music.txtOnText;
    musicButton->txtOffText = music.txtOffText;

    const SwitchRow notification = Row(card, 2, "notificationRow", "🔔", "txtNotifications", "btnNotification");
    auto* notificationButton = notification.button->object().AddComponent<NotificationButton>();
    notificationButton->btnNotification = notification.button;
    notificationButton->btnNotificationImage = notification.image;
    notificationButton->notificationOnSprite = SignSprites::SwitchOn();
    notificationButton->notificationOffSprite = SignSprites::SwitchOff();
    notificationButton->txtOnText = notification.txtOnText;
    notificationButton->txtOffText = notification.txtOffText;

    BuildTextSizeRow(card, 3);
    return popup;
}
