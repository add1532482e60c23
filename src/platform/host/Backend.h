#pragma once

#include "platform/host/LinkGuard.h"

#include <string>

#include "platform/base/ErrorOr.h"

namespace ff {

class GameHost;

// How frames reach the game: headless (time moves only when asked, in
// 1/60 s frames) or in a window (real time, real input). The automation
// driver runs its commands through this, so a script behaves the same way
// in both, apart from what time means.
class Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    virtual ~Backend() = default;

    virtual GameHost& host() = 0;

    // Runs n frames (fewer when the window is closed meanwhile).
    virtual void RunFrames(int n) = 0;
    // Lets the seconds pass: headless as game frames, in a window as real
    // time while the window keeps running.
    virtual void RunFor(double seconds) = 0;
    // Keeps a window alive while a script waits for its next line.
    virtual void Idle() = 0;
    // Writes the current frame as a PNG.
    virtual ErrorOr<void> SaveScreenshot(const std::string& file) = 0;
    // The window was closed (the quit notifications have gone out).
    virtual bool closed() const = 0;
};

} // namespace ff
