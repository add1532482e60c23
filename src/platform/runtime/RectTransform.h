#pragma once

#include "platform/runtime/LinkGuard.h"

#include "platform/base/Math.h"

namespace ff {

// Placement of an object's rectangle inside its parent's, against the
// reference canvas. Anchors and pivot are fractions of the parent (0,0 is the
// bottom-left corner, as in the layout data); positions and sizes in
// reference units. sizeDelta is the size minus the anchors' extent.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0; // degrees, counter-clockwise

    // Written by animators on top of the laid-out pose, applied when drawing
    // (and hit testing): scale and rotation about the pivot, an offset in
    // reference units, an opacity multiplied down the tree and a tint.
    Vec2 animScale{1, 1};
    Vec2 animOffset{0, 0};
    float animRotation = 0;
    float animAlpha = 1;
    Color animTint{1, 1, 1, 1};

    // Fills the parent completely.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

} // namespace ff
