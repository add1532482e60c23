/*
 * Builds the outline clockwise from the top and mirrors it for the other direction.
 */
#include "platform/render/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace ff {

int RadialFillFan(float fill, bool clockwise, std::array<Vec2, 7>& out) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) return 0;
    // Corners in clockwise order from the top, with their angles from the top.
    constexpr std::array<Vec2, 4> corners{Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}};
    constexpr std::array<float, 4> cornerAngles{45, 135, 225, 315};
    const float end = fill * 360;
    int n = 0;
    out[n++] = {0.5f, 0.5f};
    out[n++] = {0.5f, 1};
    // Strictly less: at exactly 45 degrees the end point below is itself the corner. A fill of 1
    // passes all four corners and uses all seven places.
    for (int k = 0; k < 4 && cornerAngles[std::size_t(k)] < end; ++k)
        out[std::size_t(n++)] = corners[std::size_t(k)];
    const float radians = end * 3.14159265358979f / 180;
    const Vec2 dir{std::sin(radians), std::cos(radians)};
    // Stretches the direction until its larger part is 0.5, which puts the end point on the
    // square's edge.
    const float t = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
    out[std::size_t(n++)] = {0.5f + dir.x * t, 0.5f + dir.y * t};
    if (!clockwise)
        for (int i = 0; i < n; ++i)
            out[std::size_t(i)].x = 1 - out[std::size_t(i)].x;
    return n;
}

} // namespace ff
