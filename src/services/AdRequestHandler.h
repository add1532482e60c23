#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Keeps the cooldown between two rewarded videos. Carried by the scene from
// the start; showing videos comes with the ad layer.
class AdRequestHandler : public ff::Behaviour {
    FF_COMPONENT(AdRequestHandler)

    static constexpr float kCooldownSeconds = 60;
    // Seconds since the last rewarded video started; it starts past the
    // cooldown so a video may be shown as soon as the game is up.
    static inline float LastRewardedAdViewedTime = kCooldownSeconds + 1;

    void Update() override;
};
