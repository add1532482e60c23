#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"

// Turns its object steadily about its middle: the glow behind a prize.
class CRotate : public ff::Behaviour {
    FF_COMPONENT(CRotate)

    float speed = 40; // degrees per second, counter-clockwise

    void Update() override;
};
