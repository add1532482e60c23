#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The gift button and its countdown "0H:MM:SS". It takes the time left from
// ThreeHoursGiftManager at start and on every resume and counts down on its
// own in between; at zero it reads "Claim" (in the current language) and the
// button pays 15 coins.
class ThreeHoursGiftObject : public ff::Behaviour {
    FF_COMPONENT(ThreeHoursGiftObject)

    static constexpr int kGiftCoins = 15;

    // The countdown label; the hours always have a "0" in front (03, 02 …).
    static std::string Label(int hours, int minutes, int seconds);

    ff::Ref<ff::Text> TimerText;
    ff::Ref<ff::Object> GiftObject;
    ff::Ref<ff::Button> GiftButton;
    ff::Ref<ff::Object> GlowObject;
    int _remainingHour = 0;
    int _remainingMin = 0;
    int _remainingSecs = 0;
    std::string _remainingHourString;
    std::string _remainingMinString;
    std::string _remainingSecsString;
    bool _torunUpdate = false;

    void GiftClaim();
    ff::Routine StartTimer();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void ShowClaimable();
    void RefreshLabel();
    // The label for this many seconds still to wait.
    void ShowRemaining(double seconds);
};
