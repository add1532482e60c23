#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal pixel work on ARGB8888 surfaces with straight alpha.

#include <SDL.h>

#include <cstdint>

namespace ff {

// A new surface of the given size, each pixel the area average of the source
// pixels it covers (in premultiplied colour, so edges do not darken).
SDL_Surface* ScaleSurfaceArea(SDL_Surface* source, int width, int height);
// Draws source over destination with its top-left at (x, y), its alpha
// multiplied by opacity / 255; clipped to the destination.
void CompositeOver(SDL_Surface* destination, SDL_Surface* source, int x, int y, uint8_t opacity);
// A white disc of the given radius on transparent pixels, its edge
// anti-aliased; 2·radius pixels square.
SDL_Surface* MakeDisc(int radius);

} // namespace ff
