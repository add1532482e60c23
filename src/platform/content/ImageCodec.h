#pragma once

#include "platform/content/LinkGuard.h"

struct SDL_Surface;
struct SDL_RWops;

namespace ff {

// Picture files through SDL_image, which is loaded the first time a picture
// is read or written rather than by the dynamic linker before main: the
// library and the codecs it pulls in (TIFF, WebP, JPEG and theirs) cost a few
// milliseconds, and the first picture is read on the worker that builds the
// scene while the window opens. Both calls are safe from any thread.
namespace ImageCodec {

// The decoded picture (the caller frees it), or null with SDL's error set.
SDL_Surface* Load(const char* file);
// PNG into `out`, which is closed either way; false with SDL's error set.
bool SavePng(SDL_Surface* surface, SDL_RWops* out);

} // namespace ImageCodec
} // namespace ff
