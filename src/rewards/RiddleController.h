#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Asks the riddles between levels. Carried by the scene from the start so
// the level-complete screen can call it; the riddles themselves come later.
class RiddleController : public ff::Behaviour {
    FF_COMPONENT(RiddleController)

    static inline ff::Ref<RiddleController> Instance;

    // The registered instance, else the first one in the scene (then
    // registered); nothing is created.
    static RiddleController* GetInstance();

    void ShowRiddle();

    void Awake() override;
};
