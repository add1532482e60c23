#pragma once

#include "platform/render/LinkGuard.h"

#include <string>

struct SDL_Surface;

namespace ff {

// Writes the surface as a PNG file. False with `error` saying why when it
// cannot: the system's own words for it (no such directory, permission
// denied, no space left), so a script's author knows what to fix.
bool WritePng(SDL_Surface* surface, const std::string& file, std::string* error);

} // namespace ff
