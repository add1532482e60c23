#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The wheel's entry button and its cooldown label: "00:MM:SS" while the
// cooldown runs (in real time, whichever screen is open), then "Spin" with
// the glow. Pressing the ready button restarts the cooldown.
class SpinnerTimerButtonTimeValue : public ff::Behaviour {
    FF_COMPONENT(SpinnerTimerButtonTimeValue)

    // The first cooldown of a run; a press restarts a shorter one.
    static constexpr float kFirstCooldownSeconds = 903;
    static constexpr float kCooldownSeconds = 900;

    // What the label shows with that many seconds left.
    static std::string Label(float remainingSeconds);

    ff::Ref<ff::Text> TimerText;
    float _remainingTime = 0;
    int _sec = 0;
    int _min = 0;
    std::string _minString;
    std::string _secString;
    ff::Ref<ff::Button> SpinnerButton;
    ff::Ref<ff::Object> SpinGlow;

    void ResetTimer();

    void Start() override;
    void Update() override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
