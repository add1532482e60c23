#include "rewards/RiddleAndSpinnerProgress.h"

#include "core/InputManager.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "rewards/RiddleController.h"
#include "rewards/WheelSpinnerManager.h"

RiddleAndSpinnerProgress* RiddleAndSpinnerProgress::GetInstance() {
    if (RiddleAndSpinnerProgress* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<RiddleAndSpinnerProgress>(true) : nullptr;
    return Instance.get();
}

void RiddleAndSpinnerProgress::Awake() {
    Instance = this;
}

void RiddleAndSpinnerProgress::ShowSliderValue(int CurrentLevel) {
    const int level = CurrentLevel;
    // The wheel's track is levels 10, 11 … 14, 20 … 24 and so on; every
    // other level is on the riddles' track, whatever was shown before.
    ShowingSpinner = level >= 6 && level % 10 <= 4;
    const int a = ShowingSpinner ? level % 10 : level % kSteps;
    ToClaimReward = a == 0;
    if (NextLevelButton) NextLevelButton->SetActive(!ToClaimReward);
    // A claim left from an earlier level is not this level's to take.
    if (ClaimButton) ClaimButton->SetActive(false);
    if (ProgressSlider) ProgressSlider->SetValue(float(ToClaimReward ? kSteps - 1 : a - 1));
    StopRoutine("Animate");
    StartRoutine(Animate(), "Animate");
}

ff::Routine RiddleAndSpinnerProgress::Animate() {
    for (double t = 0; t < 1;) {
        t += ff::Time::deltaTime;
        if (ProgressSlider) ProgressSlider->SetValue(ProgressSlider->value() + float(ff::Time::deltaTime));
        co_await ff::NextFrame();
    }
    if (ClaimButton) ClaimButton->SetActive(ToClaimReward);
}

void RiddleAndSpinnerProgress::ClaimRewardPressed() {
    if (InputManager* gate = InputManager::Instance(); gate && !gate->canInput(0.25f, true)) return;
    if (ShowingSpinner)
        OpenPrizeWheel();
    else if (RiddleController* riddles = RiddleController::GetInstance())
        riddles->ShowRiddle();
    // One claim per milestone; whatever it opened, the way on is open again.
    if (ClaimButton) ClaimButton->SetActive(false);
    if (NextLevelButton) NextLevelButton->SetActive(true);
}

void RiddleAndSpinnerProgress::OpenPrizeWheel() {
    if (WheelSpinnerManager* wheel = WheelSpinnerManager::GetInstance()) wheel->ShowSpinner();
}
