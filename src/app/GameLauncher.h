#pragma once

#include "app/LinkGuard.h"

#include "app/CommandLine.h"
#include "platform/services/DataDirectoryLock.h"

namespace ff {

// Starts the game the way the command line asked: picks the backend, builds
// the game scene, then dumps the tree, runs the script or runs the window
// until it is closed. Returns the process's exit code (ExitCode.h).
class GameLauncher {
public:
    static int Run(const LaunchOptions& launch);

    // The exit code that stops a launch on the data directory, or 0 when
    // it may go on.
    static int ExitCodeFor(const DataDirectoryLock& lock);
};

} // namespace ff
