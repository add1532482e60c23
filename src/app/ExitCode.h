#pragma once

#include "app/LinkGuard.h"

namespace ff {

// The process's exit codes, one meaning each, as --help, the manual page and
// docs/command-line.md list them (CommandLineOptions.h's table): a program
// driving the game tells the failures apart by these alone.
struct ExitCode {
    static constexpr int kSuccess = 0;
    static constexpr int kContentError = 1; // one line on stderr naming the file
    static constexpr int kMisuse = 2;       // the command line was wrong
    static constexpr int kScriptFailure = 3;
    static constexpr int kNoWindow = 4; // no window or video system to be had (without --headless)
    // --export or --import: the file could not be written or read, is not a
    // progress file this game can take, or the preferences could not be changed.
    static constexpr int kProgressFileError = 5;
    // --import: the file would lower a level or the coins, and --allow-lower was not given.
    static constexpr int kWouldLowerProgress = 6;
    // Another process (another copy of the game, or an --import) holds the
    // data directory; one line names it. Nothing in the directory was touched.
    static constexpr int kDataDirectoryHeld = 7;
    // The data directory is another user's or others may write it; one line
    // says why, with the command that mends it. Nothing in it was touched.
    static constexpr int kDataDirectoryNotPrivate = 8;
};

} // namespace ff
