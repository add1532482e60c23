/*
 * Builds the popup with the export and import buttons and the file path. BuildMoveProgress adds
 * the MoveProgress component to the popup, lays the info text, path band, buttons and status text
 * down the card, and hands the component the texts that start empty. BuildConfirmation adds a
 * hidden panel whose two answers go to the same component. The constants form a chain down from
 * the top of the card, most tops being worked out from the block above.
 */
#include <string>

#include "flow/MoveProgress.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kCardHeight = 1240;
constexpr float kContentWidth = Style::kPopupWidth - 2 * Style::kMargin;
constexpr float kInfoTop = -180;
constexpr float kInfoHeight = 270;
// Tops are measured from the card's top edge and are negative downwards: -180 - 270 - 10 = -460
// here. Changing a height moves the blocks below it, but kCardHeight does not follow and has to be
// adjusted by hand.
constexpr float kPathTop = kInfoTop - kInfoHeight - 10;
constexpr float kPathHeight = 130;
constexpr float kButtonsTop = kPathTop - kPathHeight - Style::kGap;
constexpr float kButtonWidth = (kContentWidth - Style::kGap) / 2;
constexpr float kStatusTop = kButtonsTop - Style::kButtonHeight - Style::kGap;
constexpr float kStatusHeight = 320;
// The confirmation covers everything below the title.
constexpr float kConfirmTop = -170;

// Hangs the text by its top middle at the given offset, across the content width, and returns it
// so that the call can be nested in an assignment.
ff::Text* Wrapped(ff::Text* text, float top, float height) {
    Place(&text->object(), {0.5f, 1}, {0.5f, 1}, {0, top}, {kContentWidth, height});
    text->wrap = true;
    return text;
}

// Asks before an import lowers anything: what would go down, and the two answers.
Object* BuildConfirmation(Object* card, MoveProgress& move) {
    // Starts 170 below the card's top and is 1240 - 170 = 1070 high, so it ends at the card's
    // bottom edge.
    Object* panel = Place(Panel(card, "confirmPanel", Style::kCard, Style::kCardRadius), {0.5f, 1}, {0.5f, 1},
                          {0, kConfirmTop}, {Style::kPopupWidth, kCardHeight + kConfirmTop});
    Wrapped(LocalizedLabel(panel, "txtMessage", "txtImportLowerMessage", Style::kBodySize, Style::kInk,
                           ff::FontStyle::Regular),
            -10, 220);
    ff::Text* losses = Label(panel, "txtLosses", "", Style::kBodySize, Style::kInkAlert, ff::FontStyle::Bold,
                             ff::TextAnchor::UpperCenter);
    move.txtLosses = Wrapped(losses, -250, 420);
    // Half the gap plus half a button sets the two middles equally far from the centre line, which
    // leaves exactly kGap between the buttons and fills kContentWidth.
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

    Wrapped(LocalizedLabel(card, "txtInfo", "txtMoveProgressInfo", Style::kSmallSize, Style::kInkSoft,
                           ff::FontStyle::Regular),
            kInfoTop, kInfoHeight);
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
    // kButtonsTop is the buttons' upper edge, while ActionButton is given their middle, hence the
    // half height.
    const float buttonsY = kButtonsTop - Style::kButtonHeight / 2;
    ff::Button* exportButton = ActionButton(card, "btnExport", "txtExport", ButtonKind::Primary, {0.5f, 1},
                                            {-gap, buttonsY}, {kButtonWidth, Style::kButtonHeight});
    ff::Button* importButton = ActionButton(card, "btnImport", "txtImport", ButtonKind::Secondary, {0.5f, 1},
                                            {gap, buttonsY}, {kButtonWidth, Style::kButtonHeight});
    SceneParts::OnTap(exportButton, move, &MoveProgress::OnExportButtonPressed);
    SceneParts::OnTap(importButton, move, &MoveProgress::OnImportButtonPressed);

    ff::Text* status = Label(card, "txtStatus", "", Style::kSmallSize, Style::kInk);
    move->txtStatus = Wrapped(status, kStatusTop, kStatusHeight);
    status->bestFit = true;
    status->minFontSize = 18;
    // Made last, so that it lies over the path, buttons and status already on the card while it
    // shows.
    move->confirmPanel = BuildConfirmation(card, *move);
    return popup;
}
