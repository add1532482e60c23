#include <string>

#include "platform/ui/Slider.h"
#include "puzzle/LevelComplete.h"
#include "rewards/RiddleAndSpinnerProgress.h"
#include "rewards/RiddleProgressBarManager.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kRowWidth = 940, kRowHeight = 96;
constexpr float kBarWidth = 560, kBarHeight = 34;
constexpr float kSideWidth = 250;

// A bar that only shows progress: a soft track, a filled part, and a tick
// between steps.
ff::Slider* Bar(Object* row, const std::string& name, int steps, Style::Paint colour) {
    // In a row 920 wide the bar's middle lies at -250 / 2 + 40 = -85, so it runs from -365 to 195
    // around the centre. It begins about where the badge ends and stops 25 short of the status
    // text, which starts at 220.
    Object* track = Place(Node(row, name), {0.5f, 0.5f}, {0.5f, 0.5f}, {-kSideWidth / 2 + 40, 0},
                          {kBarWidth, kBarHeight});
    Fill(track, Style::kCardSoft, kBarHeight / 2)->raycastTarget = false;
    Object* area = Stretch(Node(track, "fillArea"));
    Object* fill = Node(area, "fill");
    // Both anchors on the left edge give the fill no width until the slider, which holds it as
    // fillRect, stretches it.
    fill->rect.anchorMin = {0, 0};
    fill->rect.anchorMax = {0, 1};
    fill->rect.sizeDelta = {0, 0};
    fill->rect.pivot = {0, 0.5f};
    Fill(fill, colour, kBarHeight / 2)->raycastTarget = false;
    // Ticks stand only between steps: five steps give four, at 0.2, 0.4, 0.6 and 0.8 of the width,
    // and a single step gives none.
    for (int i = 1; i < steps; ++i) {
        Object* tick = Node(track, "tick-" + std::to_string(i));
        tick->rect.anchorMin = tick->rect.anchorMax = {float(i) / float(steps), 0.5f};
        tick->rect.sizeDelta = {4, kBarHeight};
        Fill(tick, Style::kLine)->raycastTarget = false;
    }
    auto* slider = track->AddComponent<ff::Slider>();
    slider->interactable = false;
    slider->minValue = 0;
    slider->maxValue = float(steps);
    slider->fillRect = fill;
    return slider;
}

// A round badge at the row's start that says what the bar leads to.
void Badge(Object* row, const std::string& icon, Style::Paint colour) {
    Object* badge = Place(Node(row, "badge"), {0, 0.5f}, {0, 0.5f}, {10, 0}, {86, 86});
    Fill(badge, colour, 43)->raycastTarget = false;
    ff::Text* glyph = Label(badge, "icon", icon, 46, Style::kPicture, ff::FontStyle::Bold);
    Stretch(&glyph->object());
}

} // namespace

void SceneParts::BuildRewardProgress(Object& popup, Object& continueButton, LevelComplete& screen) {
    Object* strip = Place(Node(&popup, "rewardProgress"), {0.5f, 0}, {0.5f, 0}, {0, 296},
                          {kRowWidth, 2 * kRowHeight + 12});
    Fill(strip, Style::kCard, 40)->raycastTarget = false;

    // Towards the next riddle, one step a level.
    Object* riddles =
        Place(Node(strip, "riddleProgress"), {0.5f, 1}, {0.5f, 1}, {0, -6}, {kRowWidth - 20, kRowHeight});
    Badge(riddles, "❓", Style::kSecondary);
    auto* riddleBar = riddles->AddComponent<RiddleProgressBarManager>();
    riddleBar->RiddleProgressSlider =
        Bar(riddles, "RiddleProgressSlider", riddleBar->ShowRiddleAfterInterval, Style::kSecondary);
    ff::Text* status =
        Label(riddles, "LoadingRiddleText", "", Style::kSmallSize, Style::kInkSoft, ff::FontStyle::Bold);
    status->bestFit = true;
    status->minFontSize = 22;
    Place(&status->object(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {kSideWidth - 20, kRowHeight - 10});
    riddleBar->LoadingRiddleText = status;
    riddleBar->ContinueButton = &continueButton;

    // Five steps to the next bonus, a riddle or a spin, claimed right here.
    Object* bonus =
        Place(Node(strip, "rewardTrack"), {0.5f, 0}, {0.5f, 0}, {0, 6}, {kRowWidth - 20, kRowHeight});
    Badge(bonus, "🎁", Style::kPrimary);
    auto* track = bonus->AddComponent<RiddleAndSpinnerProgress>();
    track->ProgressSlider = Bar(bonus, "ProgressSlider", RiddleAndSpinnerProgress::kSteps, Style::kPrimary);
    // A small label that sets itself smaller where its words are long.
    const auto fit = [](ff::Button* button) {
        if (ff::Object* label = button->object().Find("face/label")) {
            auto* text = label->GetComponent<ff::Text>();
            text->fontSize = Style::kBodySize;
            text->bestFit = true;
            text->minFontSize = 24;
        }
    };
    ff::Button* claim = ActionButton(bonus, "ClaimButton", "txtClaim", ButtonKind::Primary, {1, 0.5f},
                                     {-kSideWidth / 2 - 4, 0}, {kSideWidth - 16, kRowHeight - 6});
    fit(claim);
    OnTap(claim, track, &RiddleAndSpinnerProgress::ClaimRewardPressed);
    claim->object().SetActive(false);
    track->ClaimButton = &claim->object();
    // The row's own way on, where the claim shows on a milestone; the big
    // continue button below stays, so a claim never stands in the way.
    // It says what it does, so it is not taken for a bonus.
    ff::Button* next = ActionButton(bonus, "btnNextLevel", "txtNextLevel", ButtonKind::Secondary, {1, 0.5f},
                                    {-kSideWidth / 2 - 4, 0}, {kSideWidth - 16, kRowHeight - 6});
    fit(next);
    OnTap(next, &screen, &LevelComplete::OnContinueButtonPressed);
    track->NextLevelButton = &next->object();
}
