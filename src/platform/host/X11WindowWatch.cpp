#include "platform/host/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>

namespace ff {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, int);

std::atomic<unsigned long> g_window{0};
std::atomic<bool> g_gone{false};
ErrorHandler g_next = nullptr;
Display* g_display = nullptr;
Sync g_sync = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    const unsigned long window = g_window.load();
    // Once the window is gone, every request about it and what hung on it fails.
    if (window != 0 && (error->resourceid == window || g_gone.load())) {
        g_gone.store(true);
        return 0;
    }
    return g_next ? g_next(display, error) : 0;
}
#endif

} // namespace

void X11WindowWatch::Watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL opened Xlib itself; its handler is reached through the same library.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    const auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    g_sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    if (set) {
        g_display = info.info.x11.display;
        g_window.store(info.info.x11.window);
        // SDL's own handler, and Xlib's behind it, still answer for everything else.
        const ErrorHandler previous = set(OnError);
        if (previous != OnError) g_next = previous;
    }
    dlclose(xlib);
#else
    static_cast<void>(window);
#endif
}

void X11WindowWatch::Settle() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (g_gone.load() && g_display && g_sync) g_sync(g_display, 0);
#endif
}

bool X11WindowWatch::Gone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    return g_gone.load();
#else
    return false;
#endif
}

} // namespace ff
