/*
 * Lays out the popup that exports and imports progress, and wires its buttons to a MoveProgress
 * component on the popup itself. The vertical layout is a chain of constants measured down from
 * the card's top edge, each worked out from the one before, so a changed height moves what follows
 * and resizes the card. BuildMoveProgress fills the card and hands the component its texts;
 * BuildConfirmation then adds a hidden panel over the lower part, which the component keeps as
 * confirmPanel.
 */
#include <string>

#include "flow/MoveProgress.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kContentWidth = Style::kPopupWidth - 2 * Style::kMargin;
// The explanation, and in its place what an export or an import did.
constexpr float kInfoTop = -180;
constexpr float kInfoHeight = 270;
// Offsets from the top edge are negative going down: the text starts at -180 and is 270 high, so
// with a gap of 10 the path band starts at -460.
constexpr float kPathTop = kInfoTop - kInfoHeight - 10;
constexpr float kPathHeight = 130;
constexpr float kButtonsTop = kPathTop - kPathHeight - Style::kGap;
// Two buttons and the gap between them fill the content width exactly.
constexpr float kButtonWidth = (kContentWidth - Style::kGap) / 2;
// The card ends a margin under the buttons.
constexpr float kCardHeight = -(kButtonsTop - Style::kButtonHeight) + Style::kMargin + 10;
// The confirmation covers everything below the title.
constexpr float kConfirmTop = -170;
// Bottom edge of the confirmation's buttons, up from the panel's bottom: their centres sit at 130,
// the same number that is passed to both ActionButton calls below. Change them together.
constexpr float kConfirmButtonsBottom = 130 - Style::kButtonHeight / 2;

// Hangs a text from its parent's top centre at the content width and returns it, so that a label
// can be created, placed and stored in one expression.
ff::Text* Wrapped(ff::Text* text, float top, float height) {
    Place(&text->object(), {0.5f, 1}, {0.5f, 1}, {0, top}, {kContentWidth, height});
    text->wrap = true;
    return text;
}

// Asks before an import lowers anything: what would go down, and the two answers.
Object* BuildConfirmation(Object* card, MoveProgress& move) {
    // The panel starts 170 below the card's top and is 170 shorter than the card, so both end at
    // the same bottom edge.
    Object* panel = Place(Panel(card, "confirmPanel", Style::kCard, Style::kCardRadius), {0.5f, 1}, {0.5f, 1},
                          {0, kConfirmTop}, {Style::kPopupWidth, kCardHeight + kConfirmTop});
    Wrapped(LocalizedLabel(panel, "txtMessage", "txtImportLowerMessage", Style::kBodySize, Style::kInk,
                           ff::FontStyle::Regular),
            -10, 220);
    ff::Text* losses = Label(panel, "txtLosses", "", Style::kBodySize, Style::kInkAlert, ff::FontStyle::Bold,
                             ff::TextAnchor::UpperCenter);
    // Between the message and the buttons; a long list is set smaller.
    constexpr float kLossesTop = -240;
    // What is left of the panel's height after the 240 above the list, the buttons with the space
    // under them, and 20 of air. With the constants above it comes to 40 + kGap + kMargin + half a
    // button's height.
    const float lossesHeight = kCardHeight + kConfirmTop + kLossesTop - kConfirmButtonsBottom - Style::kButtonHeight - 20;
    move.txtLosses = Wrapped(losses, kLossesTop, lossesHeight);
    losses->bestFit = true;
    losses->minFontSize = 24;
    // Distance from the middle to each button's centre: half the gap plus half a button, which
    // leaves one kGap between the two.
    const float gap = Style::kGap / 2 + kButtonWidth / 2;
    ff::Button* anyway = ActionButton(panel, "btnImportAnyway", "txtImportAnyway", ButtonKind::Danger, {0.5f, 0},
                                      {-gap, 130}, {kButtonWidth, Style::kButtonHeight});
    ff::Button* cancel = ActionButton(panel, "btnCancelImport", "txtCancel", ButtonKind::Secondary, {0.5f, 0},
                                      {gap, 130}, {kButtonWidth, Style::kButtonHeight});
    SceneParts::OnTap(anyway, &move, &MoveProgress::OnConfirmImportPressed);
    SceneParts::OnTap(cancel, &move, &MoveProgress::OnCancelImportPressed);
    panel->SetActive(false);
    return panel;
}

} // namespace

Object* SceneParts::BuildMoveProgress(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "MoveProgress", "txtMoveProgress", kCardHeight);
    auto* move = popup->AddComponent<MoveProgress>();
    // Some languages' title is long: one line, set smaller, clear of the corner.
    if (auto* title = card->Find("txtTitle")->GetComponent<ff::Text>()) {
        title->wrap = false;
        title->bestFit = true;
        title->minFontSize = 36;
    }
    SceneParts::OnTap(close, move, &MoveProgress::OnCloseButtonPressed);

    ff::Text* info = Wrapped(LocalizedLabel(card, "txtInfo", "txtMoveProgressInfo", Style::kSmallSize,
                                            Style::kInkSoft, ff::FontStyle::Regular),
                             kInfoTop, kInfoHeight);
    move->txtInfo = &info->object();
    Object* band = Place(Panel(card, "pathBand", Style::kCardSoft, Style::kButtonRadius), {0.5f, 1}, {0.5f, 1},
                         {0, kPathTop}, {kContentWidth, kPathHeight});
    band->GetComponent<ff::Image>()->raycastTarget = false;
    ff::Text* path = Label(band, "txtFilePath", "", Style::kSmallSize, Style::kInk, ff::FontStyle::Bold);
    Stretch(&path->object(), 16);
    // A path has no spaces to break at: a long one is set smaller instead.
    path->bestFit = true;
    path->minFontSize = 18;
    move->txtFilePath = path;

    const float gap = Style::kGap / 2 + kButtonWidth / 2;
    // ActionButton takes the button's centre, while kButtonsTop is its upper edge, hence the half
    // height.
    const float buttonsY = kButtonsTop - Style::kButtonHeight / 2;
    ff::Button* exportButton = ActionButton(card, "btnExport", "txtExport", ButtonKind::Primary, {0.5f, 1},
                                            {-gap, buttonsY}, {kButtonWidth, Style::kButtonHeight});
    ff::Button* importButton = ActionButton(card, "btnImport", "txtImport", ButtonKind::Secondary, {0.5f, 1},
                                            {gap, buttonsY}, {kButtonWidth, Style::kButtonHeight});
    SceneParts::OnTap(exportButton, move, &MoveProgress::OnExportButtonPressed);
    SceneParts::OnTap(importButton, move, &MoveProgress::OnImportButtonPressed);

    ff::Text* status = Label(card, "txtStatus", "", Style::kSmallSize, Style::kInk);
    // Shares its rectangle with txtInfo, so the two must not show words at the same time; this one
    // starts empty.
    move->txtStatus = Wrapped(status, kInfoTop, kInfoHeight);
    status->bestFit = true;
    status->minFontSize = 18;
    // Added after the card's other children so that it lies over them while it is open.
    move->confirmPanel = BuildConfirmation(card, *move);
    return popup;
}
