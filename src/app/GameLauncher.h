#pragma once

#include "app/LinkGuard.h"

#include "app/CommandLine.h"

namespace ff {

// Starts the game the way the command line asked: picks the backend, builds
// the game scene, then dumps the tree, runs the script or runs the window
// until it is closed. Returns the process's exit code: 0 success, 1 a
// content error (or no window to be had), 3 a script failure.
class GameLauncher {
public:
    static int Run(const LaunchOptions& launch);
};

} // namespace ff
