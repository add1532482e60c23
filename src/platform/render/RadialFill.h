#pragma once

#include "platform/render/LinkGuard.h"

#include <array>

#include "platform/base/Math.h"

namespace ff {

// The part of the unit square (y up) swept from the top by fill × 360°
// around its centre, as a fan: the centre first, then the outline in sweep
// order. Returns the number of points (0 when fill is 0).
int RadialFillFan(float fill, bool clockwise, std::array<Vec2, 7>& out);

} // namespace ff
