// Bakes the application icon the desktop menus show: four picture cards in a
// two-by-two grid on the game's sky, the shape of a level, drawn from code so
// no image file is kept in the repository. One PNG per size:
//   icon_baker OUT_DIR SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/fourfold.png
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The game's sky and the logo's tile colours (src/scene/Style.h).
constexpr Rgb kSkyTop = Hex(0x3D8BFD), kSkyBottom = Hex(0x2A62D8), kCard = Hex(0xFFFFFF);
constexpr Rgb kPictures[] = {Hex(0xFF6B6B), Hex(0xFFC93C), Hex(0x2EC4B6), Hex(0x9B5DE5)};

// Signed distance to a rounded square centred at (cx, cy); negative inside.
double RoundedBox(double x, double y, double cx, double cy, double half, double radius) {
    const double qx = std::abs(x - cx) - half + radius, qy = std::abs(y - cy) - half + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

struct Pixel {
    double r = 0, g = 0, b = 0, a = 0; // premultiplied
    void Over(const Rgb& c, double coverage) {
        r = c.r * coverage + r * (1 - coverage);
        g = c.g * coverage + g * (1 - coverage);
        b = c.b * coverage + b * (1 - coverage);
        a = coverage + a * (1 - coverage);
    }
};

// One sample at (x, y) in units of the icon (0 … 1 across).
Pixel Sample(double x, double y) {
    Pixel p;
    if (RoundedBox(x, y, 0.5, 0.5, 0.47, 0.2) > 0) return p;
    const Rgb sky{kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * y, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * y,
                  kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * y};
    p.Over(sky, 1);
    for (int i = 0; i < 4; ++i) {
        const double cx = i % 2 ? 0.71 : 0.29, cy = i / 2 ? 0.71 : 0.29;
        if (RoundedBox(x, y, cx, cy, 0.17, 0.05) <= 0) p.Over(kCard, 1);
        if (RoundedBox(x, y, cx, cy, 0.125, 0.035) <= 0) p.Over(kPictures[i], 1);
    }
    return p;
}

bool Bake(int size, const fs::path& file) {
    // Sixteen samples a pixel keep the edges smooth at 16 px as at 256.
    constexpr int kSub = 4;
    std::vector<uint32_t> pixels(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Pixel sum;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Pixel s = Sample((x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size);
                    sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                }
            const double n = kSub * kSub, a = sum.a / n;
            const auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            const double un = a > 0 ? 1 / (a * n) : 0; // back from premultiplied
            pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)] =
                byte(sum.r * un) << 24 | byte(sum.g * un) << 16 | byte(sum.b * un) << 8 | byte(a);
        }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return false;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_baker OUT_DIR SIZE...\n");
        return 2;
    }
    const fs::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "icon_baker: \"%s\" is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = out / dir / "fourfold.png";
        if (!Bake(size, file)) {
            std::fprintf(stderr, "icon_baker: cannot write %s: %s\n", file.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
