#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// On screens taller than 1.86 times their width the canvas scales by its
// width alone, so the 1080-wide layout keeps its sides and the extra height
// becomes room; other screens keep the scaler's weight from the scene.
class CanvasScaleSetter : public ff::Behaviour {
    FF_COMPONENT(CanvasScaleSetter)

    static constexpr float kTallAspect = 1.86f;

    void Start() override;
};
