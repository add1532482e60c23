/*
 * Turns a screen size in pixels into one scale factor, falling back to scaleFactor where a ratio
 * or its logarithm would be undefined.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace ff {

float CanvasScaler::ScaleFor(float widthPx, float heightPx) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || widthPx <= 0 || heightPx <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(widthPx / referenceResolution.x);
    const float logH = std::log2(heightPx / referenceResolution.y);
    // A 2160 x 1920 screen with reference 1080 x 1920 and match 0.5: 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

} // namespace ff
