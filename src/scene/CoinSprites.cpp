#include "scene/CoinSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/base/Math.h"
#include "scene/Style.h"

namespace CoinSprites {

namespace {

using ff::Vec2;

struct Rgba {
    float r, g, b, a;
};

// Gold in three tones: the rim, the face and the stamped ring.
constexpr Rgba Of(ff::Color c) { return {c.r, c.g, c.b, c.a}; }
constexpr Rgba kRim = Of(Style::Marks::kCoinRim);
constexpr Rgba kFace = Of(Style::Marks::kCoinBright);
constexpr Rgba kStamp = Of(Style::Marks::kCoinStamp);
constexpr Rgba kShine = Of(Style::Marks::kCoinShine);

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Coverage of a disc edge at signed distance d (pixels, negative inside).
float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The colour of a coin at `p` (pixels) for a coin of radius `r` at `c`.
Rgba CoinAt(Vec2 p, Vec2 c, float r) {
    const Vec2 d = p - c;
    const float dist = d.Length();
    Rgba colour = Mix(kRim, kFace, Cover(dist - r * 0.84f));
    // The stamped ring on the face.
    colour = Mix(colour, kStamp, Cover(std::fabs(dist - r * 0.58f) - r * 0.05f));
    // A light from the upper left.
    const float shine = std::clamp(-(d.x + d.y) / (r * 1.4f), 0.0f, 1.0f) * Cover(dist - r * 0.84f);
    colour = Mix(colour, kShine, shine * 0.45f);
    colour.a = Cover(dist - r);
    return colour;
}

uint32_t Pack(Rgba c) {
    const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Coins painted one over another, each (centre, radius) in unit coordinates.
std::shared_ptr<ff::Sprite> Paint(int size, const std::vector<std::array<float, 3>>& coins) {
    return ff::Sprite::Painted(size, size, [=] {
        std::vector<uint32_t> pixels(std::size_t(size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                Rgba out{0, 0, 0, 0};
                for (const auto& [cx, cy, cr] : coins) {
                    const Rgba top = CoinAt(p, {cx * size, cy * size}, cr * size);
                    // "Over" compositing, straight alpha.
                    const float a = top.a + out.a * (1 - top.a);
                    if (a <= 0) continue;
                    const auto blend = [&](float t, float o) {
                        return (t * top.a + o * out.a * (1 - top.a)) / a;
                    };
                    out = {blend(top.r, out.r), blend(top.g, out.g), blend(top.b, out.b), a};
                }
                pixels[std::size_t(y * size + x)] = Pack(out);
            }
        return pixels;
    });
}

} // namespace

std::shared_ptr<ff::Sprite> Coin() {
    static const auto sprite = Paint(96, {{0.5f, 0.5f, 0.48f}});
    return sprite;
}

std::shared_ptr<ff::Sprite> Heap(int coins) {
    // Back row first, so the front coins cover it; y runs down.
    static const std::vector<std::array<float, 3>> kPlaces = {
        {0.50f, 0.60f, 0.26f}, {0.28f, 0.70f, 0.24f}, {0.72f, 0.70f, 0.24f},
        {0.38f, 0.40f, 0.22f}, {0.62f, 0.40f, 0.22f}, {0.50f, 0.24f, 0.20f},
    };
    static std::array<std::shared_ptr<ff::Sprite>, 6> heaps;
    const int n = std::clamp(coins, 1, 6);
    auto& sprite = heaps[std::size_t(n - 1)];
    if (!sprite) {
        std::vector<std::array<float, 3>> heap;
        // The upper coins go behind the lower ones.
        for (int i = n - 1; i >= 0; --i)
            if (i >= 3) heap.push_back(kPlaces[std::size_t(i)]);
        for (int i = 0; i < std::min(n, 3); ++i)
            heap.push_back(kPlaces[std::size_t(i)]);
        if (n == 1) heap = {{0.5f, 0.5f, 0.34f}};
        sprite = Paint(128, heap);
    }
    return sprite;
}

std::shared_ptr<ff::Sprite> Rays() {
    static const auto sprite = [] {
        constexpr int kSize = 128;
        return ff::Sprite::Painted(kSize, kSize, [=] {
            std::vector<uint32_t> pixels(kSize * kSize);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const Vec2 d{(x + 0.5f) / kSize - 0.5f, (y + 0.5f) / kSize - 0.5f};
                    const float r = d.Length() * 2;
                    const float ray = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * 10);
                    const float a = std::clamp(1 - r, 0.0f, 1.0f) * (0.25f + 0.75f * ray) * 0.8f;
                    pixels[std::size_t(y * kSize + x)] = Pack({1, 1, 1, a});
                }
            return pixels;
        });
    }();
    return sprite;
}

} // namespace CoinSprites
