#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/UiBehaviour.h"

namespace ff {

class Object;

// Settings for a whole subtree: opacity multiplied into everything below,
// interactable false turns off buttons and sliders below, blocksRaycasts
// false lets taps pass through the subtree's graphics.
class CanvasGroup : public UiBehaviour {
    FF_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    UiRole uiRole() const override { return UiRole::CanvasGroup; }

    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const Object& object);
    // The opacity the object is drawn with: enabled groups' alpha and the
    // animated alpha of the object and everything above it.
    static float EffectiveAlpha(const Object& object);
};

} // namespace ff
