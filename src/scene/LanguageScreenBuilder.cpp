/*
 * Builds the language popup: a title card with a hint line, a vertical list for the languages, and
 * one hidden row that serves as the template. SelectLanguage, on the popup's root, receives both
 * the empty list and the template; the row's own LanguageButton holds its flag, name, level and
 * check mark. The sizes are derived from one another at the top, so the card's height follows from
 * the row height, the gap and the number of rows.
 */
#include "localization/LanguageButton.h"
#include "localization/SelectLanguage.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kRowWidth = Style::kPopupWidth - 2 * Style::kMargin;
constexpr float kRowHeight = 170, kRowGap = 20;
constexpr int kRowsRoom = 6; // the six languages fit without scrolling
constexpr float kListTop = -280;
// 280 above the list, six rows of 190 with their gaps, and 60 below: 280 + 1140 + 60 = 1480.
constexpr float kCardHeight = -kListTop + kRowsRoom * (kRowHeight + kRowGap) + 60;
// The name with the level reached under it, between the flag and the
// check mark: each has the row's width, and room to grow with the text size.
constexpr float kFlag = 112;
// 24 of margin, the flag's 112 and a gap of 30 put the text at 166.
constexpr float kTextLeft = 24 + kFlag + 30;
// The 136 taken off at the right is the check mark's margin of 24, its width of 96 and a gap of
// 16. These must match the check mark's placement in BuildButtonTemplate.
constexpr float kTextWidth = kRowWidth - kTextLeft - (24 + 96 + 16);

// One language's row: its flag, its name in its own words, and the check
// mark of the current language.
Object* BuildButtonTemplate(Object* card) {
    // The template is a child of the card, not of the list, so the layout group does not give it a
    // place among the rows.
    Object* row = Place(Node(card, "LanguageButtonTemplate"), {0.5f, 1}, {0.5f, 1}, {0, kListTop},
                        {kRowWidth, kRowHeight});
    Fill(row, Style::kCardSoft, Style::kButtonRadius);
    AddButton(row);
    ff::AddPressAnimator(*row);
    auto* language = row->AddComponent<LanguageButton>();

    Object* flag =
        Place(Node(row, "FlagImage"), {0, 0.5f}, {0, 0.5f}, {24, 0}, {kFlag, kFlag});
    ff::Image* flagImage = Fill(flag, Style::kPicture, 20);
    flagImage->preserveAspect = true;
    flagImage->raycastTarget = false;
    language->FlagImage = flagImage;

    ff::Text* name = Label(row, "txtLanguageName", "", Style::kButtonSize, Style::kInk, ff::FontStyle::Bold,
                           ff::TextAnchor::MiddleLeft);
    name->bestFit = true;
    name->minFontSize = Style::kButtonSize * 0.6f;
    // Measured from the row's middle, the name covers 74 down to -14 and the level below it -24 to
    // -76, so the two stay 10 apart inside the row's half height of 85.
    Place(&name->object(), {0, 0.5f}, {0, 0.5f}, {kTextLeft, 30}, {kTextWidth, 88});
    language->txtLanguageName = name;

    // The level reached in this language, before the check mark: switching
    // keeps each language's own.
    ff::Text* level = Label(row, "txtLevel", "", Style::kSmallSize, Style::kInkSoft, ff::FontStyle::Bold,
                            ff::TextAnchor::MiddleLeft);
    level->bestFit = true;
    level->minFontSize = Style::kSmallSize * 0.7f;
    Place(&level->object(), {0, 0.5f}, {0, 0.5f}, {kTextLeft, -50}, {kTextWidth, 52});
    language->txtLevel = level;

    Object* check = Place(Node(row, "checkMarkImage"), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {96, 96});
    ff::Image* checkImage = Fill(check, Style::kSecondary);
    checkImage->sprite = SignSprites::CheckMark();
    checkImage->raycastTarget = false;
    check->SetActive(false);
    language->checkMarkImage = checkImage;

    row->SetActive(false);
    return row;
}

} // namespace

Object* SceneParts::BuildSelectLanguage(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "SelectLanguage", "txtLanguage", kCardHeight);
    auto* screen = popup->AddComponent<SelectLanguage>();
    SceneParts::OnTap(close, screen, &SelectLanguage::OnCloseButtonPressed);

    ff::Text* hint = LocalizedLabel(card, "txtSelectLanguage", "txtSelectLanguage", Style::kBodySize,
                                    Style::kInkSoft, ff::FontStyle::Regular);
    // The hint ends at -250, 30 above the start of the list.
    Place(&hint->object(), {0.5f, 1}, {0.5f, 1}, {0, -170}, {kRowWidth, 80});

    // Six rows need 1120, as they have five gaps between them; the list is 1140 high, so one gap's
    // worth is spare.
    Object* list = Place(Node(card, "languageSelectionContent"), {0.5f, 1}, {0.5f, 1}, {0, kListTop},
                         {kRowWidth, kRowsRoom * (kRowHeight + kRowGap)});
    auto* layout = list->AddComponent<ff::VerticalLayoutGroup>();
    layout->spacing = kRowGap;
    layout->childAlignment = ff::TextAnchor::UpperCenter;
    // Without forced expansion, a shorter list is not spread out to fill the height.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    screen->languageSelectionContent = list;
    screen->LanguageButtonTemplate = BuildButtonTemplate(card);
    return popup;
}
