#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace ff {

class Object;

// Shows the keyboard focus: after each layout the UI system has it lay its
// ring over the focused control, a little larger, and hide it while nothing
// is focused or the ring is hidden. The ring is a child of this object,
// which should fill a top-level canvas drawn above everything and taking no
// taps.
class FocusRing : public Behaviour {
    FF_COMPONENT(FocusRing)
public:
    Ref<Object> ring;
    float padding = 14; // reference units around the control

    // Lays the ring around `target` (null: hides it); true when that changed it.
    bool Place(const Object* target);

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const RefRemapper& map) override { map(ring); }
};

} // namespace ff
