#pragma once

#include "core/LinkGuard.h"

#include "platform/base/Math.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

// One flying coin. Each time it is enabled it moves from where it stands to
// DestScreenPos, growing to MaxScale halfway and back, and on arrival plays
// the arrival sound and removes itself.
class FlyingRubyOrvane : public ff::Behaviour {
    FF_COMPONENT(FlyingRubyOrvane)

    ff::Vec2 DestScreenPos; // screen pixels, set by the launcher
    float MaxScale = 1.6f;
    float TotalTime = 1.8f; // the counter runs twice as fast: it lands after half of this

    static ff::Vec2 LerpDuration(ff::Vec2 FinalPosition, ff::Vec2 StartPosition, float invDuration,
                                 float passedTime);
    static ff::Vec2 ScaleUp(ff::Vec2 initScale, float halfTime, float passedTime, float maxScale);

    // A screen point as an anchored position of a child of `parent` anchored
    // at the parent's bottom-left corner (reference units).
    static ff::Vec2 ScreenToLocal(const ff::Object& parent, ff::Vec2 screenPixel);
    // The middle of an object's rect on screen, in pixels.
    static ff::Vec2 ScreenCentre(const ff::Object& object);

    void OnEnable() override;

private:
    ff::Routine Fly();
};
