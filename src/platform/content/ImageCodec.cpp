/*
 * Reads pictures and writes PNG files through a table of SDL_image functions. Library fills the
 * table on first use, from linked symbols or with dlopen, and both calls fetch it from there;
 * without a table they fail.
 */
#include "platform/content/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#if !FF_LINKED_MEDIA
#include <dlfcn.h>
#endif

#include <mutex>
#include <type_traits>

namespace ff {

namespace {

struct ImageLibrary {
    decltype(&::IMG_Init) Init = nullptr;
    decltype(&::IMG_Load) Load = nullptr;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

#if FF_LINKED_MEDIA
// The browser build links SDL_image in: it has no dynamic loader.
const ImageLibrary* Library() {
    static const ImageLibrary library = [] {
        IMG_Init(IMG_INIT_PNG);
        return ImageLibrary{&::IMG_Init, &::IMG_Load, &::IMG_SavePNG_RW};
    }();
    return &library;
}
#else
// Null when the library or one of its functions is missing; SDL's error
// then says which.
const ImageLibrary* Library() {
    static std::once_flag once;
    static ImageLibrary library;
    static bool complete = false;
    std::call_once(once, [] {
        void* handle = dlopen(FF_SDL2_IMAGE_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        // Casts each symbol to its slot's type, which comes from SDL_image's own declarations. The
        // chain below stops at the first missing one, so complete means that all three are set.
        const auto Bind = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
            return slot != nullptr;
        };
        complete = Bind(library.Init, "IMG_Init") && Bind(library.Load, "IMG_Load") &&
                   Bind(library.SavePNG_RW, "IMG_SavePNG_RW");
        if (complete) library.Init(IMG_INIT_PNG);
    });
    // Set on every call, not just the first, because SDL keeps its error per thread.
    if (!complete) SDL_SetError("cannot load the picture library " FF_SDL2_IMAGE_SONAME);
    return complete ? &library : nullptr;
}
#endif

} // namespace

SDL_Surface* ImageCodec::Load(const char* file) {
    const ImageLibrary* library = Library();
    return library ? library->Load(file) : nullptr;
}

bool ImageCodec::SavePng(SDL_Surface* surface, SDL_RWops* out) {
    const ImageLibrary* library = Library();
    if (!library) {
        // SavePNG_RW closes the stream itself, told to by the 1 below; without the library that
        // falls to this branch.
        SDL_RWclose(out);
        return false;
    }
    return library->SavePNG_RW(surface, out, 1) == 0;
}

} // namespace ff
