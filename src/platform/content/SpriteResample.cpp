/*
 * Resizes a picture by giving each output pixel a weighted sum of the source pixels around it.
 * TapsFor works out the weights for one axis, and Resample applies them across the rows first and
 * then down the columns. In between, pixels are premultiplied doubles, unpacked once at the start
 * and packed once at the end, so nothing is rounded or clamped halfway. ResampledSprite wraps this
 * in a painted sprite that keeps its source alive.
 */
#include "platform/content/SpriteResample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace ff {

namespace {

constexpr int kLobes = 3;

// The weight at distance x. Zero is answered apart, as the formula would give 0 / 0. Some weights
// are negative, about -0.135 at 1.5, so sums can leave the range 0 to 1.
double Lanczos(double x) {
    if (x == 0) return 1;
    if (std::abs(x) >= kLobes) return 0;
    const double px = std::numbers::pi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// Premultiplied channels, 0 … 1.
using Pixel = std::array<double, 4>;

Pixel Unpack(uint32_t p) {
    const double a = (p & 0xFF) / 255.0;
    return {((p >> 24) & 0xFF) / 255.0 * a, ((p >> 16) & 0xFF) / 255.0 * a, ((p >> 8) & 0xFF) / 255.0 * a, a};
}

// Divides the premultiplied colour by alpha again. The clamps take in overshoot: 0.3 over an alpha
// of 0.25 is 1.2 and becomes 255.
uint32_t Pack(const Pixel& c) {
    const double a = std::clamp(c[3], 0.0, 1.0);
    const auto channel = [a](double v) {
        return uint32_t(std::lround(a > 0 ? std::clamp(v / a, 0.0, 1.0) * 255 : 0));
    };
    return channel(c[0]) << 24 | channel(c[1]) << 16 | channel(c[2]) << 8 | uint32_t(std::lround(a * 255));
}

// One axis: `count` output samples from `length` inputs, each a weighted
// sum of inputs read through `at`.
struct Taps {
    std::vector<int> first;
    std::vector<std::vector<double>> weights;
};
Taps TapsFor(int length, int count) {
    Taps taps;
    const double scale = double(length) / count;
    const double support = kLobes * std::max(1.0, scale); // wider when shrinking
    const double stretch = std::max(1.0, scale);
    for (int i = 0; i < count; ++i) {
        // Pixel centres lie at half steps. Enlarging 2 to 4, output 0 has its centre at -0.25 and
        // reads inputs -3 to 2; indices outside the picture are left for Resample to clamp.
        const double centre = (i + 0.5) * scale - 0.5;
        const int from = int(std::floor(centre - support)) + 1, to = int(std::floor(centre + support));
        std::vector<double> w;
        double sum = 0;
        for (int k = from; k <= to; ++k) {
            const double v = Lanczos((k - centre) / stretch);
            w.push_back(v);
            sum += v;
        }
        // Makes the weights add up to 1, so an area of one colour keeps its brightness.
        for (double& v : w) v /= sum;
        taps.first.push_back(from);
        taps.weights.push_back(std::move(w));
    }
    return taps;
}

std::vector<uint32_t> Resample(const Sprite& source, int width, int height) {
    const int sw = source.width(), sh = source.height();
    const std::vector<uint32_t>& in = source.Pixels();
    // An unreadable source gives a fully transparent picture of the size asked for, which passes
    // the painted sprite's count check.
    if (sw <= 0 || sh <= 0 || in.size() != std::size_t(sw) * std::size_t(sh))
        return std::vector<uint32_t>(std::size_t(width) * std::size_t(height), 0);
    std::vector<Pixel> src(in.size());
    std::transform(in.begin(), in.end(), src.begin(), Unpack);
    const Taps across = TapsFor(sw, width), down = TapsFor(sh, height);
    std::vector<Pixel> rows(std::size_t(width) * std::size_t(sh)); // widened, not yet heightened
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel sum{};
            const auto& w = across.weights[std::size_t(x)];
            for (std::size_t k = 0; k < w.size(); ++k) {
                // Past an edge, the edge pixel is read again.
                const int sx = std::clamp(across.first[std::size_t(x)] + int(k), 0, sw - 1);
                const Pixel& p = src[std::size_t(y) * std::size_t(sw) + std::size_t(sx)];
                for (int c = 0; c < 4; ++c) sum[std::size_t(c)] += p[std::size_t(c)] * w[k];
            }
            rows[std::size_t(y) * std::size_t(width) + std::size_t(x)] = sum;
        }
    std::vector<uint32_t> out(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto& w = down.weights[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            Pixel sum{};
            for (std::size_t k = 0; k < w.size(); ++k) {
                const int sy = std::clamp(down.first[std::size_t(y)] + int(k), 0, sh - 1);
                const Pixel& p = rows[std::size_t(sy) * std::size_t(width) + std::size_t(x)];
                for (int c = 0; c < 4; ++c) sum[std::size_t(c)] += p[std::size_t(c)] * w[k];
            }
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Pack(sum);
        }
    }
    return out;
}

} // namespace

std::shared_ptr<Sprite> ResampledSprite(std::shared_ptr<Sprite> source, int width, int height) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    // Asking for the size decodes a file source that doesn't know it yet; only the resampling
    // waits for first use.
    if (source->width() == width && source->height() == height) return source;
    return Sprite::Painted(width, height, [source, width, height] { return Resample(*source, width, height); });
}

} // namespace ff
