#pragma once

#include "platform/render/LinkGuard.h"

#include <string>

#include "platform/base/ErrorOr.h"

struct SDL_Surface;

namespace ff {

// Writes the surface as a PNG file. When it cannot, the error says why in
// the system's own words (no such directory, permission denied, no space
// left), so a script's author knows what to fix.
ErrorOr<void> WritePng(SDL_Surface* surface, const std::string& file);

} // namespace ff
