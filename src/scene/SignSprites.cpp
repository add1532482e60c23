/*
 * Paints the game's small signs in code, pixel by pixel, from distance functions. A shape is
 * described by how far a point lies outside it, negative within, and that distance becomes a
 * soft-edged coverage. Badge and Switch turn shapes into sprites through a painting callback, and
 * Pack writes each pixel. The public functions each keep their sprite in a static, so it is
 * created on the first call and shared by later callers.
 */
#include "scene/SignSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "scene/Style.h"

namespace SignSprites {

namespace {

using ff::Vec2;

constexpr int kSize = 128;

// Projects p onto the line and clamps the result to the segment, which gives strokes round ends.
// For the segment (0.28, 0.5) to (0.70, 0.5) and p = (0.80, 0.5), t is about 1.24, clamped to 1,
// and the distance is 0.10. The ends a and b must differ, or the division is by zero.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (ap - ab * t).Length();
}

// Red goes in the top byte and alpha in the lowest. Coverage scales alpha alone, so the colour is
// not premultiplied: white at coverage 0.5 gives 0xFFFFFF80.
uint32_t Pack(ff::Color c, float coverage) {
    const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a * coverage);
}

// A filled disc in `disc` with a white mark on it; `markDistance` gives a
// point's distance (in unit coordinates, y down) outside the mark's shape.
std::shared_ptr<ff::Sprite> Badge(ff::Color disc, const std::function<float(Vec2)>& markDistance) {
    // Captures by value, so the callback does not depend on this function's arguments still being
    // alive when it runs.
    return ff::Sprite::Painted(kSize, kSize, [=] {
        std::vector<uint32_t> pixels(kSize * kSize);
        const float pixel = 1.0f / kSize;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Samples the pixel's centre, which keeps the shapes symmetric on the grid.
                const Vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
                // Coverage from the signed distance, smoothed over about one pixel.
                const float discCover = std::clamp((0.5f - (p - Vec2{0.5f, 0.5f}).Length()) / pixel + 0.5f, 0.0f, 1.0f);
                // A point on the mark's edge gets 0.5; half a pixel inside gives 1 and half a
                // pixel outside gives 0.
                const float markCover = std::clamp(-markDistance(p) / pixel + 0.5f, 0.0f, 1.0f);
                const ff::Color white = Style::Marks::kWhite;
                // The mark only shifts the colour towards white. Alpha stays 1 here because the
                // disc's own coverage is applied in Pack.
                const ff::Color mixed{disc.r + (white.r - disc.r) * markCover, disc.g + (white.g - disc.g) * markCover,
                                      disc.b + (white.b - disc.b) * markCover, 1};
                pixels[std::size_t(y * kSize + x)] = Pack(mixed, discCover);
            }
        return pixels;
    });
}

// A switch: a rounded track with a white knob at one end. The knob sits on
// the right and the track takes the colour when it is on, as switches do
// everywhere, so it reads without its label.
std::shared_ptr<ff::Sprite> Switch(ff::Color track, bool knobRight) {
    // The size it is shown at on the reference canvas, and no bigger.
    constexpr int kWidth = 160, kHeight = 90;
    return ff::Sprite::Painted(kWidth, kHeight, [=] {
        std::vector<uint32_t> pixels(std::size_t(kWidth * kHeight));
        const float radius = kHeight / 2.0f;
        // The track is every point within 45 of the line from (45, 45) to (115, 45). Distances
        // here are in pixels, so unlike in Badge they need no scaling.
        const Vec2 left{radius, radius}, right{kWidth - radius, radius};
        const Vec2 knob = knobRight ? right : left;
        // Leaves a 7-pixel rim of track around the knob.
        const float knobRadius = radius - 7;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                const float trackCover = std::clamp(radius - DistanceToSegment(p, left, right) + 0.5f, 0.0f, 1.0f);
                const float knobCover = std::clamp(knobRadius - (p - knob).Length() + 0.5f, 0.0f, 1.0f);
                const ff::Color white = Style::Marks::kWhite;
                const ff::Color mixed{track.r + (white.r - track.r) * knobCover, track.g + (white.g - track.g) * knobCover,
                                      track.b + (white.b - track.b) * knobCover, 1};
                pixels[std::size_t(y * kWidth + x)] = Pack(mixed, trackCover);
            }
        return pixels;
    });
}

} // namespace

std::shared_ptr<ff::Sprite> SwitchOn() {
    static const auto sprite = Switch(Style::Marks::kOn, true);
    return sprite;
}

std::shared_ptr<ff::Sprite> SwitchOff() {
    static const auto sprite = Switch(Style::Marks::kOff, false);
    return sprite;
}

std::shared_ptr<ff::Sprite> CheckMark() {
    static const auto sprite = Badge(Style::Marks::kDone, [](Vec2 p) {
        // Half the line's width: 0.055 of 128 is about 7 pixels to each side. The two segments
        // share the point (0.44, 0.68), the tick's lowest corner since y runs down.
        const float stroke = 0.055f;
        return std::min(DistanceToSegment(p, {0.28f, 0.52f}, {0.44f, 0.68f}),
                        DistanceToSegment(p, {0.44f, 0.68f}, {0.73f, 0.36f})) -
               stroke;
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> RightArrow() {
    static const auto sprite = Badge(Style::Marks::kHere, [](Vec2 p) {
        const float stroke = 0.055f;
        // The smallest of the three distances joins the shaft and both halves of the head into one
        // shape.
        return std::min({DistanceToSegment(p, {0.28f, 0.5f}, {0.70f, 0.5f}),
                         DistanceToSegment(p, {0.52f, 0.32f}, {0.71f, 0.5f}),
                         DistanceToSegment(p, {0.52f, 0.68f}, {0.71f, 0.5f})}) -
               stroke;
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> Lock() {
    static const auto sprite = Badge(Style::Marks::kLock, [](Vec2 p) {
        // The body: a box; the shackle: the upper half of a ring above it.
        const Vec2 centre{0.5f, 0.61f}, half{0.17f, 0.13f};
        // Both values are negative inside the box, so their maximum is negative only there. The
        // box spans 0.33 to 0.67 across and 0.48 to 0.74 down.
        const float dx = std::abs(p.x - centre.x) - half.x, dy = std::abs(p.y - centre.y) - half.y;
        const float body = std::max(dx, dy);
        const Vec2 top{0.5f, 0.46f};
        // Above y = 0.46 this is a ring of radius 0.11, 0.04 thick to each side. Below, it becomes
        // two straight legs at x = 0.39 and 0.61 that end at y = 0.5, which is 0.02 inside the
        // body, so no gap shows.
        const float shackle = p.y <= top.y ? std::abs((p - top).Length() - 0.11f) - 0.04f
                                           : std::max(std::abs(std::abs(p.x - 0.5f) - 0.11f) - 0.04f, p.y - 0.5f);
        return std::min(body, shackle);
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> Cross() {
    static const auto sprite = Badge(Style::Marks::kWrong, [](Vec2 p) {
        const float stroke = 0.06f;
        return std::min(DistanceToSegment(p, {0.32f, 0.32f}, {0.68f, 0.68f}),
                        DistanceToSegment(p, {0.68f, 0.32f}, {0.32f, 0.68f})) -
               stroke;
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> Ring() {
    static const auto sprite = [] {
        constexpr float kThickness = 0.16f; // of the diameter
        return ff::Sprite::Painted(kSize, kSize, [=] {
            std::vector<uint32_t> pixels(kSize * kSize);
            const float pixel = 1.0f / kSize;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const float r = (Vec2{(x + 0.5f) * pixel, (y + 0.5f) * pixel} - Vec2{0.5f, 0.5f}).Length();
                    // Negative only between the inner radius 0.34 and the outer 0.5. At r = 0.42,
                    // midway, both terms are -0.08; the centre stays transparent.
                    const float outside = std::max(r - 0.5f, 0.5f - kThickness - r);
                    pixels[std::size_t(y * kSize + x)] =
                        Pack(Style::Marks::kWhite, std::clamp(-outside / pixel + 0.5f, 0.0f, 1.0f));
                }
            return pixels;
        });
    }();
    return sprite;
}

} // namespace SignSprites
