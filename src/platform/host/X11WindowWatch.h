#pragma once

#include "platform/host/LinkGuard.h"

struct SDL_Window;

namespace ff {

// A window another program destroyed (a window manager, `xdotool
// windowclose`) is a closed window, as if the player had closed it: SDL's
// next request about it fails with BadWindow, and Xlib's own handler would
// end the process with exit 1 and an error on stderr. Watching the window
// turns those errors into a close, so the game quits as usual, everything
// saved. Nothing happens for a window that is not on X11.
class X11WindowWatch {
public:
    static void Watch(SDL_Window* window);
    // The watched window is gone.
    static bool Gone();
    // Once a gone window's resources are let go of: takes in the errors
    // about them while they are still this watch's, before SDL hands X
    // errors back to Xlib's handler as it closes the display.
    static void Settle();
};

} // namespace ff
