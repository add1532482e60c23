#pragma once

#include "platform/base/LinkGuard.h"

#include <cmath>

#include "platform/base/Math.h"

namespace ff {

// A 2D affine map p' = (a·x + c·y + tx, b·x + d·y + ty). Layout uses it to
// carry an object's local frame (reference units, y up) to screen pixels.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr bool operator==(const Affine2D&) const = default;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o) applies o first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // False when the map collapses the plane (a zero scale).
    bool Invert(Affine2D& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float i = 1.0f / det;
        out = {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
        return true;
    }

    // Length of the mapped unit x vector: the horizontal scale.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    // Maps x to x and y to -y up to scale: no rotation, no mirroring.
    bool IsUpright() const { return std::fabs(b) < 1e-4f && std::fabs(c) < 1e-4f && a > 0 && d < 0; }

    static constexpr Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up frame.
    static Affine2D Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

} // namespace ff
