#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Real seconds since the wheel's cooldown last restarted. Kept in memory
// only: every start of the game begins a new cooldown.
class SpinnerTimerManager : public ff::Behaviour {
    FF_COMPONENT(SpinnerTimerManager)

    static inline ff::Ref<SpinnerTimerManager> Instance;
    static SpinnerTimerManager* GetInstance();

    float TimeSinceLastClaimed = 0;

    void ResetTimer() { TimeSinceLastClaimed = 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
};
