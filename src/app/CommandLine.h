#pragma once

#include "app/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostOptions.h"

namespace ff {

// What a launch was asked to do, beyond the host's own settings.
struct LaunchOptions {
    HostOptions host;
    bool headless = false;
    std::optional<std::string> script; // a file, or "-" for standard input
    bool dumpTree = false;
    // Copy the data directory's progress to a file, or take it from one, and
    // exit instead of starting the game.
    std::optional<std::string> exportFile;
    std::optional<std::string> importFile;
    bool allowLower = false; // an import may lower a level or the coins
};

struct ParsedCommandLine {
    std::optional<LaunchOptions> options; // set when the game should start
    int exitCode = 0;                     // otherwise: success after --help or --version, misuse (ExitCode.h)
    std::string message;                  // help or version (stdout), or what was wrong plus usage (stderr)
};

// The fourfold command line. Misuse never starts the game: it comes back as
// exit code 2 with one line saying what was wrong, followed by the usage.
class CommandLine {
public:
    static constexpr std::string_view kUsage =
        "usage: fourfold [--headless] [--script FILE|-] [--data-dir DIR] [--assets DIR] [--language-name NAME]\n"
        "                [--clock YYYY-MM-DDTHH:MM:SS] [--seed N] [--remote-config FILE] [--from-notification]\n"
        "                [--offline] [--ads local|none] [--theme light|dark|high-contrast] [--dump-tree]\n"
        "                [--size WIDTHxHEIGHT] [--version] [--help]\n"
        "       fourfold [--data-dir DIR] --export FILE | --import FILE [--allow-lower]\n";
    // --help: the usage, then a line on each option.
    static const std::string& Help();
    // --version: "fourfold " and the game's version.
    static std::string VersionLine();

    // The arguments after the program name.
    static ParsedCommandLine Parse(const std::vector<std::string>& args);
    static ParsedCommandLine Parse(int argc, const char* const* argv);
};

} // namespace ff
