/*
 * Builds the two hint confirmations and the popup for getting more coins under the canvas, and
 * hands their root objects to the UIController. Each builder takes the root, the card and the
 * close button from Popup, adds the controlling component to the root, then lays out the card and
 * ties the taps to that component. The confirmations share one template, since they differ just in
 * component type, name, title and sign.
 */
#include <string>

#include "flow/UIController.h"
#include "localization/LocalizedText.h"
#include "puzzle/GetMoreCoins.h"
#include "puzzle/RemoveLetters.h"
#include "puzzle/RevealLetter.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

// top is an offset from the card's top edge and runs downwards, so it is negative: -330 with a
// height of 230 covers -330 to -560. The width is fixed, so longer text wraps into that height.
ff::Text* Body(Object* card, const std::string& name, float top, float height, Style::Paint color) {
    ff::Text* text = Label(card, name, "", Style::kBodySize, color);
    text->wrap = true;
    Place(&text->object(), {0.5f, 1}, {0.5f, 1}, {0, top}, {Style::kPopupWidth - 140, height});
    return text;
}

// A hint's confirmation: its sign, the price question and yes.
template <class Hint>
Object* BuildConfirmation(Object& canvas, const std::string& name, const std::string& titleTag,
                          const char* sign) {
    auto [popup, card, close] = Popup(&canvas, name, titleTag, 780);
    // Hint must have txtMessage, OnYesButtonPressed and OnCloseButtonPressed, or the template does
    // not compile.
    auto* hint = popup->AddComponent<Hint>();
    ff::Text* icon = Label(card, "icon", sign, 110, Style::kInk);
    Place(&icon->object(), {0.5f, 1}, {0.5f, 1}, {0, -170}, {200, 150});
    // Room for the question to grow with the text size.
    hint->txtMessage = Body(card, "txtMessage", -330, 230, Style::kInkSoft);
    // The price stands out in the accent every theme gives it.
    PaintAccent(hint->txtMessage.get(), Style::kInkAccent);
    ff::Button* yes =
        ActionButton(card, "btnYes", "txtYes", ButtonKind::Primary, {0.5f, 0}, {0, 120}, {420, 150});
    SceneParts::OnTap(yes, hint, &Hint::OnYesButtonPressed);
    SceneParts::OnTap(close, hint, &Hint::OnCloseButtonPressed);
    return popup;
}

Object* BuildGetMoreCoins(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "GetMoreCoins", "txtGetMoreCoins", 980);
    auto* more = popup->AddComponent<GetMoreCoins>();
    ff::Text* info = LocalizedLabel(card, "txtInfo", "txtGetMoreCoinsInfo", Style::kBodySize, Style::kInkSoft,
                                    ff::FontStyle::Regular);
    info->wrap = true;
    Place(&info->object(), {0.5f, 1}, {0.5f, 1}, {0, -190}, {Style::kPopupWidth - 140, 140});

    SceneParts::BuildYourCoins(card, -360);

    ff::Button* video =
        ActionButton(card, "btnWatchVideo", "", ButtonKind::Secondary, {0.5f, 0}, {0, 300}, {640, 150});
    // The label follows the video's cooldown, not the string table.
    Object* label = video->object().Find("face/label");
    // The path to the label relies on the child names ActionButton gives its parts; a rename there
    // must be followed here.
    label->GetComponent<LocalizedText>()->txtTag.clear();
    more->RewardedAdTimingText = label->GetComponent<ff::Text>();
    more->rewardedAdButton = video;
    // The shop button sits 180 below the video button and both are 150 high, which leaves a gap of
    // 30.
    ff::Button* shop =
        ActionButton(card, "btnOpenShop", "txtShop", ButtonKind::Primary, {0.5f, 0}, {0, 120}, {640, 150});
    SceneParts::OnTap(video, more, &GetMoreCoins::OnWatchVideoButtonPressed);
    SceneParts::OnTap(shop, more, &GetMoreCoins::OnOpenShopkButtonPressed);
    SceneParts::OnTap(close, more, &GetMoreCoins::OnCloseButtonPressed);
    return popup;
}

} // namespace

void SceneParts::BuildHintPopups(Object& canvas, UIController& ui) {
    ui.revealLetterPopup =
        BuildConfirmation<RevealLetter>(canvas, "RevealCharacterPopup", "txtRevealLetter", "💡");
    ui.removeLettersPopup =
        BuildConfirmation<RemoveLetters>(canvas, "RemoveLettersPopup", "txtRemoveLetters", "🧹");
    ui.getMoreCoinsPopup = BuildGetMoreCoins(canvas);
}
