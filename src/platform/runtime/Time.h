#pragma once

#include "platform/runtime/LinkGuard.h"

#include <cstdint>

namespace ff {

// Frame time as the game sees it. Game time is scaled by timeScale (0 pauses
// it); real (unscaled) time is not. Written only by the scene runner.
struct Time {
    static inline double time = 0;             // game seconds since start
    static inline double unscaledTime = 0;     // real seconds since start
    static inline double deltaTime = 0;        // game seconds of this frame (fixed step inside FixedUpdate)
    static inline double unscaledDeltaTime = 0;
    static inline double fixedDeltaTime = 0.02; // 50 Hz
    static inline double fixedTime = 0;
    static inline double timeScale = 1;
    static inline double maximumDeltaTime = 1.0 / 3.0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        time = unscaledTime = deltaTime = unscaledDeltaTime = fixedTime = 0;
        fixedDeltaTime = 0.02;
        timeScale = 1;
        frameCount = 0;
        inFixedStep = false;
    }
};

} // namespace ff
