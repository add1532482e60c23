#pragma once

#include "platform/render/LinkGuard.h"

#include <cstdint>
#include <string>

#include "platform/base/ErrorOr.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ff {

// An off-screen picture with a software renderer drawing into it, for
// headless frames, screenshots and tests (no window or video driver needed).
class OffscreenTarget {
public:
    OffscreenTarget(int widthPx, int heightPx);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Null when the surface or renderer could not be made.
    SDL_Renderer* renderer() const { return _renderer; }
    int width() const { return _width; }
    int height() const { return _height; }
    // 0xRRGGBB of a pixel (0 outside).
    uint32_t PixelAt(int x, int y) const;
    // False with `error` saying why when the file cannot be written.
    ErrorOr<void> SavePng(const std::string& file) const;

private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace ff
