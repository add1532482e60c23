// Looks at the game's screenshots the way the themes must be judged.
//
//   theme_check contrast SHOT.png X Y W H [X Y W H …]
//     For each region (pixels, from the top left) that holds one text: the
//     background is the region's most common colour, the text the colour
//     that stands out most from it among the pixels that are not background
//     (the core of the glyphs, where anti-aliasing does not reach). Prints
//     both colours and their contrast ratio, one line a region.
//
//   theme_check simulate deuteranopia|protanopia IN.png OUT.png
//     Writes IN as a viewer without green or without red cones sees it
//     (Machado, Oliveira and Fernandes 2009, full severity, applied to
//     linear RGB), to check that no state is told by colour alone.
//
//   theme_check sheet OUT.png IN.png [IN.png …]
//     Lays the screenshots side by side at a quarter of their size, to look
//     at a screen in every theme at once.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

double Linear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
int Encoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(v * 255));
}
double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The picture as 32-bit RGBA, whatever the file held; null when unreadable.
SDL_Surface* Load(const char* file) {
    SDL_Surface* raw = IMG_Load(file);
    if (!raw) {
        std::fprintf(stderr, "theme_check: %s: %s\n", file, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

Rgb At(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

int ContrastOf(const char* file, int argc, char** argv) {
    SDL_Surface* shot = Load(file);
    if (!shot) return 1;
    for (int i = 0; i + 3 < argc; i += 4) {
        const int x0 = std::max(0, std::atoi(argv[i])), y0 = std::max(0, std::atoi(argv[i + 1]));
        const int x1 = std::min(shot->w, x0 + std::atoi(argv[i + 2])), y1 = std::min(shot->h, y0 + std::atoi(argv[i + 3]));
        std::map<int, int> counts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(shot, x, y);
                ++counts[c.r << 16 | c.g << 8 | c.b];
            }
        if (counts.empty()) continue;
        const int mode = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->first;
        const Rgb background{mode >> 16, (mode >> 8) & 255, mode & 255};
        // The text's colour: the one that stands out most and is common enough
        // to be glyph cores rather than a stray pixel.
        const int area = (x1 - x0) * (y1 - y0);
        Rgb text = background;
        double best = 1;
        for (const auto& [key, count] : counts) {
            if (count * 400 < area) continue;
            const Rgb c{key >> 16, (key >> 8) & 255, key & 255};
            if (const double ratio = Contrast(c, background); ratio > best) best = ratio, text = c;
        }
        std::printf("%d,%d %dx%d  text #%02X%02X%02X on #%02X%02X%02X  %.2f:1\n", x0, y0, x1 - x0, y1 - y0, text.r,
                    text.g, text.b, background.r, background.g, background.b, best);
    }
    SDL_FreeSurface(shot);
    return 0;
}

// Machado et al. 2009, severity 1.0, for linear RGB.
using Matrix = std::array<double, 9>;
constexpr Matrix kDeuteranopia = {0.367322, 0.860646, -0.227968, 0.280085, 0.672501,
                                  0.047413, -0.011820, 0.042940, 0.968881};
constexpr Matrix kProtanopia = {0.152286, 1.052583, -0.204868, 0.114503, 0.786281,
                                0.099216, -0.003882, -0.048116, 1.051998};

int Simulate(const std::string& kind, const char* in, const char* out) {
    const Matrix* m = kind == "deuteranopia" ? &kDeuteranopia : kind == "protanopia" ? &kProtanopia : nullptr;
    if (!m) {
        std::fprintf(stderr, "theme_check: \"%s\" is neither deuteranopia nor protanopia\n", kind.c_str());
        return 2;
    }
    SDL_Surface* shot = Load(in);
    if (!shot) return 1;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            auto* p = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            const double r = Linear(p[0]), g = Linear(p[1]), b = Linear(p[2]);
            const auto& k = *m;
            p[0] = uint8_t(Encoded(k[0] * r + k[1] * g + k[2] * b));
            p[1] = uint8_t(Encoded(k[3] * r + k[4] * g + k[5] * b));
            p[2] = uint8_t(Encoded(k[6] * r + k[7] * g + k[8] * b));
        }
    const int saved = IMG_SavePNG(shot, out);
    SDL_FreeSurface(shot);
    if (saved != 0) {
        std::fprintf(stderr, "theme_check: %s: %s\n", out, IMG_GetError());
        return 1;
    }
    return 0;
}

int Sheet(const char* out, int count, char** files) {
    constexpr int kScale = 4;
    std::vector<SDL_Surface*> shots;
    int width = 0, height = 0;
    for (int i = 0; i < count; ++i)
        if (SDL_Surface* shot = Load(files[i])) {
            shots.push_back(shot);
            width += shot->w / kScale;
            height = std::max(height, shot->h / kScale);
        }
    if (shots.empty()) return 1;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    int x = 0;
    for (SDL_Surface* shot : shots) {
        SDL_Rect to{x, 0, shot->w / kScale, shot->h / kScale};
        SDL_BlitScaled(shot, nullptr, sheet, &to);
        x += to.w;
        SDL_FreeSurface(shot);
    }
    const int saved = IMG_SavePNG(sheet, out);
    SDL_FreeSurface(sheet);
    return saved == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "contrast" && argc >= 7 && (argc - 3) % 4 == 0) return ContrastOf(argv[2], argc - 3, argv + 3);
    if (mode == "simulate" && argc == 5) return Simulate(argv[2], argv[3], argv[4]);
    if (mode == "sheet" && argc >= 4) return Sheet(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr,
                 "usage: theme_check contrast SHOT.png X Y W H [X Y W H ...]\n"
                 "       theme_check simulate deuteranopia|protanopia IN.png OUT.png\n"
                 "       theme_check sheet OUT.png IN.png [IN.png ...]\n");
    return 2;
}
