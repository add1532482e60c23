/*
 * Builds the screen shown after a solved level and the timer notice with its single way on. The
 * first covers the whole canvas and carries a ribbon title, a card with the solved word, the
 * progress ring and the reward, and a continue button outside the card. Its helpers hang their
 * parts on the card and hand what changes later to LevelComplete or AnswerPanel. The root and the
 * card are switched off separately, so showing the root alone does not yet show the card.
 */
#include <string>

#include "flow/UIController.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "puzzle/AnswerChar.h"
#include "puzzle/AnswerPanel.h"
#include "puzzle/LevelComplete.h"
#include "puzzle/TimerAdPanel.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kCardWidth = 940, kCardHeight = 1040;
// Down the card, the word covers -70 to -200, the ring -250 to -670 and its caption -700 to -770,
// while the reward starts at -860. A larger ring pushes the caption towards the reward, which is
// placed from the bottom.
constexpr float kRing = 420;

// The solved word, one warm tile per letter.
AnswerPanel* BuildSolvedWord(Object* card) {
    Object* area = Place(Node(card, "answerArea"), {0.5f, 1}, {0.5f, 1}, {0, -70}, {kCardWidth - 60, 130});
    Object* row = Stretch(Node(area, "answerPanel"));
    auto* layout = row->AddComponent<ff::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = ff::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* panel = row->AddComponent<AnswerPanel>();
    // The panel sits on the row itself, so the object it is given for the letters is also the one
    // with the layout group.
    panel->answerPanel = row;

    // A sibling of the row rather than its child, so the layout group does not count the template
    // as a letter.
    Object* slot = Place(Node(area, "answerButtonTemplate"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                         {AnswerPanel::kFullSize, AnswerPanel::kFullSize});
    Fill(slot, Style::kPrimary, 24)->raycastTarget = false;
    auto* letterSlot = slot->AddComponent<AnswerChar>();
    ff::Text* letter = Label(slot, "txtChar", "", 72, Style::kOnAccent, ff::FontStyle::Bold);
    letter->growsWithTextSize = false; // already as large as its slot
    letter->bestFit = true;
    letter->minFontSize = 40;
    Stretch(&letter->object(), 6);
    letterSlot->txtChar = letter;
    SceneParts::AddRevealRing(slot);
    slot->SetActive(false);
    panel->answerButtonTemplate = slot;
    return panel;
}

// The episode's progress: a ring that fills, the per cent in its middle.
void BuildProgressCircle(Object* card, LevelComplete& screen) {
    // The pivot is the centre, so half the ring's size is added to the top offset: -250 - 210 =
    // -460.
    Object* holder =
        Place(Node(card, "progress"), {0.5f, 1}, {0.5f, 0.5f}, {0, -250 - kRing / 2}, {kRing, kRing});
    ff::Image* track = Fill(Stretch(Node(holder, "track")), Style::kCardSoft);
    track->sprite = SignSprites::Ring();
    track->raycastTarget = false;
    ff::Image* fill = Fill(Stretch(Node(holder, "imgProgressCircle")), Style::kSecondary);
    // The same ring sprite as the track, in the same rectangle, so the filled part lies exactly
    // over it.
    fill->sprite = SignSprites::Ring();
    // The filled type makes fillAmount decide how much of the ring is drawn; at 0 just the track
    // shows.
    fill->type = ff::ImageType::Filled;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    ff::Text* percent = Label(holder, "txtLevelProgress", "", 110, Style::kInk, ff::FontStyle::Bold);
    // 300 wide in a ring of 420, which keeps 60 free on either side for the band of the ring.
    Place(&percent->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kRing - 120, 150});
    ff::Text* caption =
        LocalizedLabel(card, "txtEpisodeProgress", "txtEpisodeProgress", Style::kBodySize, Style::kInkSoft);
    Place(&caption->object(), {0.5f, 1}, {0.5f, 1}, {0, -250 - kRing - 30}, {kCardWidth - 100, 70});
    screen.imgProgressCircle = fill;
    screen.txtLevelProgress = percent;
    screen.txtProgressCaption = caption;
}

Object* BuildReward(Object* card) {
    Object* badge = Place(Node(card, "reward"), {0.5f, 0}, {0.5f, 0}, {0, 60}, {360, 120});
    Fill(badge, Style::kCoin, 60)->raycastTarget = false;
    // The amount is read from kLevelReward, so the label follows that constant.
    ff::Text* amount = Label(badge, "txtReward", "+" + std::to_string(LevelComplete::kLevelReward) + " 🪙",
                             64, Style::kOnAccent, ff::FontStyle::Bold);
    Stretch(&amount->object());
    return badge;
}

} // namespace

Object* SceneParts::BuildLevelComplete(Object& canvas) {
    Object* popup = Stretch(Node(&canvas, "LevelComplete"));
    FadeInWhenShown(popup);
    // The screen's content reaches from the top to the bottom of the screen:
    // the board is covered, not left to show between its parts.
    Stretch(Panel(popup, "cover", Style::kSky))->GetComponent<ff::Image>()->raycastTarget = false;
    Stretch(Panel(popup, "dim", Style::kDim)); // a raycast target: shields the game screen below
    auto* screen = popup->AddComponent<LevelComplete>();

    Object* header = Place(Node(popup, "header"), {0.5f, 1}, {0.5f, 1}, {0, -210}, {820, 170});
    Fill(header, Style::kPrimaryEdge, 85)->raycastTarget = false;
    Object* ribbon = Stretch(Panel(header, "face", Style::kPrimary, 85));
    // The face is made shorter by the edge's height and raised by half of it. Its top stays level
    // with the header's, and a strip of the darker edge shows below. This has to come after
    // Stretch, which sets the rectangle.
    ribbon->rect.sizeDelta = {0, -Style::kButtonEdge};
    ribbon->rect.anchoredPosition = {0, Style::kButtonEdge / 2};
    ribbon->GetComponent<ff::Image>()->raycastTarget = false;
    ff::Text* title =
        LocalizedLabel(ribbon, "txtTitle", "txtLevelComplete", Style::kTitleSize, Style::kOnAccent);
    Stretch(&title->object(), 24);
    ff::AddEnterExitAnimator(*header);
    screen->header = header;

    Object* card = Card(popup, "levelcompleteContent", {0.5f, 0.5f}, {0, 90}, {kCardWidth, kCardHeight});
    // The card's parts are built while it is still active; LevelComplete keeps the returned panel
    // to reach the word.
    screen->answerPanel = BuildSolvedWord(card);
    BuildProgressCircle(card, *screen);
    BuildReward(card);
    FadeInWhenShown(card);
    card->SetActive(false);
    screen->levelcompleteContent = card;

    // Outside the content, so the player may move on without waiting for it.
    ff::Button* next = ActionButton(popup, "btnContinue", "txtContinue", ButtonKind::Primary, {0.5f, 0},
                                    {0, 190}, {640, 180});
    OnTap(next, screen, &LevelComplete::OnContinueButtonPressed);
    // Comes after the button and the screen component exist, as it is given both.
    SceneParts::BuildRewardProgress(*popup, next->object(), *screen);
    ff::AddPopupAnimator(*popup);
    popup->SetActive(false);
    return popup;
}

Object* SceneParts::BuildTimerAdPanel(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "TimerAdPanel", "txtTimeNoticeTitle", 760);
    // Popup supplies a close button in any case; here it is hidden and gets no handler, which
    // leaves btnOk as the one button tied to the panel.
    close->object().SetActive(false); // it closes by continuing
    auto* panel = popup->AddComponent<TimerAdPanel>();
    ff::Text* clock = Label(card, "TimerText", "", Style::kTitleSize, Style::kInkAccent, ff::FontStyle::Bold);
    Place(&clock->object(), {0.5f, 1}, {0.5f, 1}, {0, -180}, {600, 110});
    ff::Text* message = Label(card, "MessageText", "", Style::kBodySize, Style::kInkSoft);
    message->wrap = true;
    // The clock ends at -290 and the message takes -300 to -520, with its width fixed so that long
    // text wraps.
    Place(&message->object(), {0.5f, 1}, {0.5f, 1}, {0, -300}, {Style::kPopupWidth - 140, 220});
    panel->TimerText = clock;
    panel->MessageText = message;
    ff::Button* go =
        ActionButton(card, "btnOk", "txtContinue", ButtonKind::Primary, {0.5f, 0}, {0, 130}, {460, 150});
    OnTap(go, panel, &TimerAdPanel::ContinuePressed);
    return popup;
}
