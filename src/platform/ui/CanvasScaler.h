#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/base/Math.h"
#include "platform/ui/UiBehaviour.h"

namespace ff {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How reference units map to screen pixels on a root canvas. Scaling with the
// screen size blends the width and height ratios logarithmically:
// scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight).
class CanvasScaler : public UiBehaviour {
    FF_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0; // 0 width, 1 height
    float scaleFactor = 1;        // for ConstantPixelSize

    // Pixels per reference unit on a screen of the given pixel size.
    float ScaleFor(float widthPx, float heightPx) const;

    UiRole uiRole() const override { return UiRole::CanvasScaler; }
};

} // namespace ff
