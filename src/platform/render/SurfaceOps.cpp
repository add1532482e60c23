/*
 * Scales, composites and generates ARGB8888 surfaces on the CPU. A source in another format is
 * converted to a temporary copy, which the function frees again; returned surfaces belong to the
 * caller. CompositeOver reads and writes its destination directly, so that one must already be
 * ARGB8888.
 */
#include "platform/render/SurfaceOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ff {

namespace {

// May return its argument or a new surface, so callers free the result only when the pointers
// differ. Null means the conversion failed.
SDL_Surface* AsArgb(SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888
               ? s
               : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

// The pitch counts bytes and may include padding, so the offset is applied before the cast to
// pixels.
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Colour runs from 0 to 255 already multiplied by alpha, while alpha itself runs from 0 to 1.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// One box-filter pass along rows: `count` source samples → `outCount`.
void BoxPass(const Premul* in, int count, int stride, Premul* out, int outCount, int outStride) {
    // Going from 3 samples to 2 gives a step of 1.5: the first output takes sample 0 whole and
    // half of sample 1, the second the other half and sample 2. Enlarging works too, with steps
    // below 1.
    const float step = float(count) / float(outCount);
    for (int o = 0; o < outCount; ++o) {
        const float x0 = float(o) * step, x1 = x0 + step;
        Premul sum;
        // The test against count stops a rounded-up x1 from reading past the last sample.
        for (int i = int(x0); i < count && float(i) < x1; ++i) {
            const float w = std::min(x1, float(i + 1)) - std::max(x0, float(i));
            const Premul& p = in[i * stride];
            sum.r += p.r * w;
            sum.g += p.g * w;
            sum.b += p.b * w;
            sum.a += p.a * w;
        }
        out[o * outStride] = {sum.r / step, sum.g / step, sum.b / step, sum.a / step};
    }
}

} // namespace

SDL_Surface* ScaleSurfaceArea(SDL_Surface* source, int width, int height) {
    if (!source || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    SDL_Surface* src = AsArgb(source);
    if (!src) return nullptr;
    const int sw = src->w, sh = src->h;
    // The middle buffer has the new width but still the old height, because rows are scaled before
    // columns.
    std::vector<Premul> in(std::size_t(sw) * std::size_t(sh)), mid(std::size_t(width) * std::size_t(sh)),
        out(std::size_t(width) * std::size_t(height));
    SDL_LockSurface(src);
    for (int y = 0; y < sh; ++y) {
        const uint32_t* row = Row(src, y);
        for (int x = 0; x < sw; ++x) {
            const uint32_t p = row[x];
            const float a = float(p >> 24) / 255.0f;
            in[std::size_t(y * sw + x)] = {float((p >> 16) & 0xFF) * a, float((p >> 8) & 0xFF) * a,
                                           float(p & 0xFF) * a, a};
        }
    }
    SDL_UnlockSurface(src);
    if (src != source) SDL_FreeSurface(src);
    for (int y = 0; y < sh; ++y)
        BoxPass(&in[std::size_t(y * sw)], sw, 1, &mid[std::size_t(y * width)], width, 1);
    // A stride of one row width makes the same pass walk down a column.
    for (int x = 0; x < width; ++x)
        BoxPass(&mid[std::size_t(x)], sh, width, &out[std::size_t(x)], height, width);

    SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!result) return nullptr;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Row(result, y);
        for (int x = 0; x < width; ++x) {
            const Premul& p = out[std::size_t(y * width + x)];
            // Dividing by an alpha this close to zero would give meaningless colour, so the pixel
            // becomes fully transparent.
            if (p.a <= 1e-4f) {
                row[x] = 0;
                continue;
            }
            const auto channel = [&](float v) {
                return uint32_t(std::clamp(std::lround(v / p.a), 0L, 255L));
            };
            row[x] = uint32_t(std::clamp(std::lround(p.a * 255), 0L, 255L)) << 24 | channel(p.r) << 16 |
                     channel(p.g) << 8 | channel(p.b);
        }
    }
    return result;
}

void CompositeOver(SDL_Surface* dst, SDL_Surface* source, int x, int y, uint8_t opacity) {
    if (!dst || !source) return;
    SDL_Surface* src = AsArgb(source);
    if (!src) return;
    // Only the overlap is visited. With x = -5, drawing starts at destination column 0 and reads
    // source column 5; without overlap the loops do not run.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int py = y0; py < y1; ++py) {
        const uint32_t* s = Row(src, py - y);
        uint32_t* d = Row(dst, py);
        for (int px = x0; px < x1; ++px) {
            const uint32_t sp = s[px - x];
            const float sa = float(sp >> 24) / 255.0f * float(opacity) / 255.0f;
            // Besides saving work, this keeps oa above zero for the division below.
            if (sa <= 0) continue;
            const uint32_t dp = d[px];
            const float da = float(dp >> 24) / 255.0f;
            // Half-transparent white over half-transparent black gives an alpha of 0.75 and a
            // channel of 127.5 / 0.75 = 170.
            const float oa = sa + da * (1 - sa);
            const auto mix = [&](int shift) {
                const float sv = float((sp >> shift) & 0xFF), dv = float((dp >> shift) & 0xFF);
                return uint32_t(std::clamp(std::lround((sv * sa + dv * da * (1 - sa)) / oa), 0L, 255L))
                       << shift;
            };
            d[px] = uint32_t(std::lround(oa * 255)) << 24 | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    if (src != source) SDL_FreeSurface(src);
}

SDL_Surface* MakeDisc(int radius) {
    // A radius of 0 still gives a surface of one pixel.
    const int size = std::max(1, radius * 2);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float c = float(size) / 2;
    // Only the rim needs the square root: a pixel centre within radius - 0.5
    // is fully covered and one beyond radius + 0.5 not at all (the rounding
    // of the full formula goes the same way there).
    const float inner = float(radius) - 0.5f, outer = float(radius) + 0.5f;
    // The squared distance cannot be negative, so -1 turns the fully covered case off when the
    // radius leaves no inner disc.
    const float inside = inner > 0 ? inner * inner : -1.0f, outside = outer * outer;
    for (int y = 0; y < size; ++y) {
        uint32_t* row = Row(s, y);
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            const float d2 = dx * dx + dy * dy;
            if (d2 <= inside) {
                row[x] = 0xFFFFFFFFu;
            } else if (d2 >= outside) {
                row[x] = 0x00FFFFFFu;
            } else {
                // With radius 10, a pixel centre 10.25 away has a coverage of 0.25 and an alpha of
                // 64.
                const float coverage = std::clamp(float(radius) - std::sqrt(d2) + 0.5f, 0.0f, 1.0f);
                row[x] = uint32_t(std::lround(coverage * 255)) << 24 | 0xFFFFFF;
            }
        }
    }
    return s;
}

} // namespace ff
