#pragma once

#include "platform/ui/LinkGuard.h"

namespace ff {

// Where content sits inside a rect: text alignment and layout child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 0.5 centre, 1 right.
constexpr float AnchorFractionX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
constexpr float AnchorFractionFromTop(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

} // namespace ff
