/*
 * Pairs an in-memory 32-bit surface with an SDL software renderer that draws into it, then reads
 * single pixels or saves the picture as a PNG. A bad size leaves both pointers null.
 */
#include "platform/render/OffscreenTarget.h"

#include <SDL.h>

#include <cstdio>

#include "platform/render/PngFile.h"

namespace ff {

OffscreenTarget::OffscreenTarget(int widthPx, int heightPx) : _width(widthPx), _height(heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
        std::fprintf(stderr, "fourfold: cannot make an off-screen renderer: %s\n", SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

uint32_t OffscreenTarget::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    // Rows are pitch bytes apart, which can exceed four times the width.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) +
                                                        y * _surface->pitch);
    return row[x] & 0xFFFFFF;
}

ErrorOr<void> OffscreenTarget::SavePng(const std::string& file) const {
    // Flushes drawing SDL still holds queued.
    if (_renderer) SDL_RenderPresent(_renderer);
    return WritePng(_surface, file);
}

} // namespace ff
