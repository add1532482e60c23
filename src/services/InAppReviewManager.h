#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Decides at each level load whether to ask the store for a review. Carried
// by the scene from the start; the decision comes with the remote settings.
class InAppReviewManager : public ff::Behaviour {
    FF_COMPONENT(InAppReviewManager)

    // The registered instance, else the active one in the scene (then
    // registered); nothing is created.
    static InAppReviewManager* GetInstance();
    static inline ff::Ref<InAppReviewManager> Instance;

    // Called by the game screen each time it loads a level, before the level is counted.
    void CheckForRateUs();

    void Awake() override;
};
