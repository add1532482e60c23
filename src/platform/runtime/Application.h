#pragma once

#include "platform/runtime/LinkGuard.h"

namespace ff {

// What the game asks of the application around it. The backend writes the
// screen size; the game may ask for a frame rate.
struct Application {
    static inline int targetFrameRate = -1; // -1: the backend's default pacing
    static inline int screenWidth = 1080;    // pixels of the drawable area
    static inline int screenHeight = 1920;
};

} // namespace ff
