/*
 * Builds the game's popups on one canvas and stores them in the UIController, which is how the
 * rest of the game reaches them. BuildPopups is the entry point: it calls the builders kept in
 * other sources and the three small ones here, for quitting, for a general message and for the
 * notice before an ad. Each of the three puts its component on the popup object and ties the
 * buttons to that component's handlers. The controller's gameScreen has to be set beforehand,
 * since the timer's panel is attached through it.
 */
#include <string>

#include "flow/CommonPopup.h"
#include "flow/QuitGame.h"
#include "flow/UIController.h"
#include "localization/LocalizedText.h"
#include "puzzle/TimerManager.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using ff::Vec2;
using namespace UiKit;

namespace {

Object* BuildQuitGame(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "QuitGame", "txtQuitTitle", 660);
    PopupMessage(card, "txtQuitMessage", -190, 190);
    auto* quit = popup->AddComponent<QuitGame>();
    // Centres at -190 and 190 with a width of 340 put the inner edges at -20 and 20, so 40 stays
    // free between the two answers.
    ff::Button* yes = ActionButton(card, "btnYes", "txtYes", ButtonKind::Danger, {0.5f, 0}, {-190, 130}, {340, 150});
    ff::Button* no = ActionButton(card, "btnNo", "txtNo", ButtonKind::Secondary, {0.5f, 0}, {190, 130}, {340, 150});
    SceneParts::OnTap(yes, quit, &QuitGame::OnYesButtonPressed);
    SceneParts::OnTap(no, quit, &QuitGame::OnNoButtonPressed);
    SceneParts::OnTap(close, quit, &QuitGame::OnCloseButtonPressed);
    return popup;
}

Object* BuildCommonPopup(Object& canvas) {
    // The title tag given here only gets the title built; it is cleared again below.
    auto [popup, card, close] = Popup(&canvas, "CommonPopup", "txtMessage", 660);
    auto* common = popup->AddComponent<CommonPopup>();
    // Its title and text are whatever the caller gives, so no tag drives them.
    Object* title = card->Find("txtTitle");
    // With the tag left in, the localized text could write its own words over the caller's title.
    title->GetComponent<LocalizedText>()->txtTag.clear();
    common->txtTitle = title->GetComponent<ff::Text>();
    common->txtMessage = PopupMessage(card, "", -190, 200);
    // A message asks nothing: both answers, like the corner, just close it.
    ff::Button* yes = ActionButton(card, "btnYes", "txtOk", ButtonKind::Primary, {0.5f, 0}, {-190, 130}, {340, 150});
    ff::Button* no = ActionButton(card, "btnNo", "txtClose", ButtonKind::Secondary, {0.5f, 0}, {190, 130}, {340, 150});
    SceneParts::OnTap(yes, common, &CommonPopup::OnYesButtonPressed);
    SceneParts::OnTap(no, common, &CommonPopup::OnNoButtonPressed);
    SceneParts::OnTap(close, common, &CommonPopup::OnCloseButtonPressed);
    return popup;
}

Object* BuildAdNotice(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "AdStartsShowingPanel", "txtAdNoticeTitle", 660);
    // A notice with fixed texts: a message popup whose every button closes it.
    auto* notice = popup->AddComponent<CommonPopup>();
    // Unlike in the common popup, the title keeps its tag here, so the words follow the language.
    notice->txtTitle = card->Find("txtTitle")->GetComponent<ff::Text>();
    notice->txtMessage = PopupMessage(card, "txtAdNoticeMessage", -190, 200);
    ff::Button* ok = ActionButton(card, "btnOk", "txtOk", ButtonKind::Primary, {0.5f, 0}, {0, 130}, {400, 150});
    // The single button uses the "yes" handler; there is no "no" button to wire.
    SceneParts::OnTap(ok, notice, &CommonPopup::OnYesButtonPressed);
    SceneParts::OnTap(close, notice, &CommonPopup::OnCloseButtonPressed);
    return popup;
}

} // namespace

void SceneParts::BuildPopups(Object& canvas, UIController& ui) {
    ui.levelCompleteScreen = SceneParts::BuildLevelComplete(canvas);
    ui.shopScreen = SceneParts::BuildShop(canvas);
    ui.settingScreen = SceneParts::BuildSettings(canvas);
    ui.selectLanguageScreen = SceneParts::BuildSelectLanguage(canvas);
    ui.moveProgressPopup = SceneParts::BuildMoveProgress(canvas);
    // These two builders get the controller itself because they fill in its fields on their own,
    // as the riddle popup does with riddlePopup.
    SceneParts::BuildHintPopups(canvas, ui);
    SceneParts::BuildRiddlePopup(canvas, ui);
    ui.AdStartsShowingPanel = BuildAdNotice(canvas);
    // This panel belongs to the timer, not to the controller. Without a TimerManager on the game
    // screen it is not built at all.
    if (auto* clock = ui.gameScreen->GetComponent<TimerManager>()) clock->TimerAdPanel = SceneParts::BuildTimerAdPanel(canvas);
    ui.commonPopup = BuildCommonPopup(canvas);
    ui.quitGameScreen = BuildQuitGame(canvas);
}
