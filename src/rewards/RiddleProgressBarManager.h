#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The bar towards the next riddle: each time its screen opens it moves one
// step in about a second, says whether a riddle is ready, and then shows the
// screen's continue control.
class RiddleProgressBarManager : public ff::Behaviour {
    FF_COMPONENT(RiddleProgressBarManager)

    int ShowRiddleAfterInterval = 7; // levels per riddle
    ff::Ref<ff::Slider> RiddleProgressSlider;
    ff::Ref<ff::Object> ContinueButton;
    ff::Ref<ff::Text> LoadingRiddleText;

    ff::Routine UpdateSlider(int level);

    void OnEnable() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(RiddleProgressSlider);
        map(ContinueButton);
        map(LoadingRiddleText);
    }
};
