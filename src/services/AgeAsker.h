#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Asks the player's age with a slider, once ever. The answer decides whether
// the ad service treats the player as a child (13 or younger), and that it
// was given at all lets the ad layer set the service up. Then the home
// screen comes back with the language screen on top.
class AgeAsker : public ff::Behaviour {
    FF_COMPONENT(AgeAsker)

    static constexpr const char* AgeAskedPrefs = "ageaskedwithusers";
    static constexpr const char* IsThirteenBelowUser = "isusersagebelowthirteen";
    static constexpr int kOldestChild = 13;

    ff::Ref<ff::Slider> AgeSlider;
    ff::Ref<ff::Text> AgeDisplay;
    ff::Ref<ff::Object> HomePanel;
    ff::Ref<ff::Object> AgeAskerPanelParent;
    ff::Ref<ff::Object> StartButton;

    // The slider's value-changed listener.
    void SliderMoved();
    // The confirm button.
    void StartButtonPressed();

    // The age as the display shows it: a whole number, with "+" at the top of the range.
    static std::string AgeText(float value, float maxValue);

    void Update() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    bool _runUpdate = false;
};
