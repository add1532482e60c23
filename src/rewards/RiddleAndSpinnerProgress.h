#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Slider.h"

// A bar of five steps towards the next bonus for a level: a riddle, or from
// level 10 on, on the levels ending in 0 to 4, a spin of the prize wheel.
// On the milestone it offers a claim in place of going straight on.
class RiddleAndSpinnerProgress : public ff::Behaviour {
    FF_COMPONENT(RiddleAndSpinnerProgress)

    static constexpr int kSteps = 5;

    static inline ff::Ref<RiddleAndSpinnerProgress> Instance;
    static RiddleAndSpinnerProgress* GetInstance();

    ff::Ref<ff::Slider> ProgressSlider;
    bool ToClaimReward = false;
    bool ShowingSpinner = false; // the track shown is the wheel's
    ff::Ref<ff::Object> ClaimButton;
    ff::Ref<ff::Object> NextLevelButton;

    // `CurrentLevel`: the overall number of the level the bar is for.
    void ShowSliderValue(int CurrentLevel);
    void ClaimRewardPressed();

    void Awake() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(ProgressSlider);
        map(ClaimButton);
        map(NextLevelButton);
    }

private:
    ff::Routine Animate();
    static void OpenPrizeWheel();
};
