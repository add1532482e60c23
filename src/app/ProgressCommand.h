#pragma once

#include "app/LinkGuard.h"

#include <ostream>

#include "app/CommandLine.h"

namespace ff {

// --export and --import: the saved progress of the data directory to a file
// and back, without starting the game. One line on `out` on success, one on
// `err` naming the file otherwise; returns the exit code (ExitCode.h).
class ProgressCommand {
public:
    static int Run(const LaunchOptions& launch, std::ostream& out, std::ostream& err);
};

} // namespace ff
