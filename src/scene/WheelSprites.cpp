#include "scene/WheelSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/base/Math.h"
#include "scene/Style.h"

namespace WheelSprites {
namespace {

using ff::Color;
using ff::Vec2;

uint32_t Pack(Color c, float coverage) {
    const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a * coverage);
}

// A square picture of `size` pixels; `shade` gives each point (unit square,
// y down, centre at 0.5) its colour and coverage, with the edge smoothed by
// the coverage the shader returns from signed distances.
std::shared_ptr<ff::Sprite> Draw(int size, const std::function<std::pair<Color, float>(Vec2, float)>& shade) {
    return ff::Sprite::Painted(size, size, [=] {
        std::vector<uint32_t> pixels(std::size_t(size * size));
        const float pixel = 1.0f / float(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto [colour, coverage] =
                    shade({(float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel}, pixel);
                pixels[std::size_t(y * size + x)] = Pack(colour, coverage);
            }
        return pixels;
    });
}

// Coverage of a shape whose signed distance (negative inside) is `d`.
float Cover(float d, float pixel) {
    return std::clamp(-d / pixel + 0.5f, 0.0f, 1.0f);
}

float Radius(Vec2 p) {
    return (p - Vec2{0.5f, 0.5f}).Length();
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

} // namespace

std::shared_ptr<ff::Sprite> Disc() {
    static const auto sprite = Draw(512, [](Vec2 p, float px) {
        return std::pair{Style::Marks::kWhite, Cover(Radius(p) - 0.5f, px)};
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> Rim() {
    static const auto sprite = Draw(512, [](Vec2 p, float px) {
        const float r = Radius(p);
        return std::pair{Style::Marks::kWhite, Cover(std::max(r - 0.5f, 0.47f - r), px)};
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> Coin() {
    static const auto sprite = Draw(128, [](Vec2 p, float px) {
        const float r = Radius(p);
        const Color edge = Style::Marks::kCoinEdge;
        // A darker rim and a raised face, so it reads as a coin and not a dot.
        const float face = Cover(r - 0.36f, px);
        const Color colour = Mix(edge, Style::Marks::kCoinFace, face);
        return std::pair{colour, Cover(r - 0.5f, px)};
    });
    return sprite;
}

std::shared_ptr<ff::Sprite> TryAgain() {
    static const auto sprite = Draw(128, [](Vec2 p, float px) {
        const Vec2 c = p - Vec2{0.5f, 0.5f};
        const float r = c.Length();
        // Clockwise from the top in screen terms (y points down here).
        float angle = std::atan2(c.x, -c.y) * 180.0f / std::numbers::pi_v<float>;
        if (angle < 0) angle += 360;
        const bool inArc = angle > 40;
        const float ring = std::abs(r - 0.32f) - 0.075f;
        float d = inArc ? ring : 1.0f;
        // The arrow head at the arc's start, pointing on round the circle.
        const Vec2 tip{0.5f + 0.32f * std::sin(0.7f), 0.5f - 0.32f * std::cos(0.7f)};
        const Vec2 q = p - tip;
        const float head = std::max({std::abs(q.x + q.y) - 0.16f, -(q.x - q.y) - 0.0f, (q.x - q.y) - 0.22f});
        d = std::min(d, head);
        return std::pair{Style::Marks::kWhite, Cover(d, px)};
    });
    return sprite;
}

} // namespace WheelSprites
