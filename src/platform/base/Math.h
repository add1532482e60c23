/*
 * Small value types for 2D points, colours and screen rectangles. Arithmetic works component by
 * component, and equality compares floats exactly, with no tolerance.
 */
#pragma once

#include "platform/base/LinkGuard.h"

#include <cmath>

namespace ff {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    // A zero divisor is not checked for.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128/255 (about 0.5) and b
    // = 0.
    static constexpr Color Rgb(unsigned hex, float alpha = 1.0f) {
        return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints one colour by another; alpha is multiplied too.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// An axis-aligned rectangle; y grows downwards, as on the screen.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The right and bottom edges are excluded: x = 0, w = 10 holds 0 but not 10, so rectangles
    // sharing an edge never both claim a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace ff
