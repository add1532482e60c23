#pragma once

#include "app/LinkGuard.h"

#include <string>
#include <string_view>

namespace ff {

// One option of the command line. The parser registers every option from
// this table, and --help and the manual page print it, so the three cannot
// drift apart.
struct OptionDoc {
    std::string_view name;     // "--data-dir"
    std::string_view argument; // "DIR"; empty for a flag
    std::string_view help;     // one sentence, no trailing full stop
};

inline constexpr OptionDoc kOptionTable[] = {
    {"--headless", "", "no window and no sound device; time moves only as the script says, in 1/60 s frames"},
    {"--size", "WIDTHxHEIGHT", "with --headless: the drawable area in pixels, each side 240 to 8192 (default 1080x1920)"},
    {"--script", "FILE|-", "run the automation commands in FILE, or read them from standard input (-)"},
    {"--data-dir", "DIR",
     "where the saved game lives (default: $XDG_DATA_HOME/fourfold/, usually ~/.local/share/fourfold/)"},
    {"--assets", "DIR",
     "the game's built content (default: assets beside the program, else ../share/fourfold/assets from it)"},
    {"--language-name", "NAME", "the device language as an English name (German), instead of the environment's"},
    {"--clock", "YYYY-MM-DDTHH:MM:SS", "the local time at launch; from there it runs on"},
    {"--seed", "N", "seeds every random source (0 to 18446744073709551615), so runs repeat"},
    {"--remote-config", "FILE", "the remote values file (default: remote-config.json in the data directory)"},
    {"--from-notification", "", "the launch came from a reminder notification"},
    {"--offline", "", "the device reports no internet connection"},
    {"--ads", "local|none", "the rewarded videos: the desktop stand-in's (local, the default) or never one (none)"},
    {"--theme", "light|dark|high-contrast", "the look for this launch only; the stored choice is kept"},
    {"--text-size", "normal|large|largest", "the text size for this launch only; the stored choice is kept"},
    {"--dump-tree", "", "build the scene, print its tree (one line per object and its components) and exit"},
    {"--export", "FILE", "write the data directory's saved progress to FILE and exit, without starting the game"},
    {"--import", "FILE",
     "replace the data directory's progress with FILE's and exit; refused when it would lower a level or the "
     "coins"},
    {"--allow-lower", "", "with --import: import even when that lowers a level or the coins"},
    {"--version", "", "print the version and exit"},
    {"--help", "", "print this help and exit (-h is the same)"},
};

// One exit status of the program, as --help and the manual page list them.
struct ExitCodeDoc {
    int code;
    std::string_view meaning;
};

// What ExitCode.h's values mean to the one who started the game.
inline constexpr ExitCodeDoc kExitCodeTable[] = {
    {0, "success"},
    {1, "content error: content the game relies on is missing or malformed (one line on stderr names the file)"},
    {2, "misuse of the command line (what was wrong, and the usage, on stderr)"},
    {3, "script failure: a bad script line, or a command that could not be carried out"},
    {4, "no window: the window or the video system cannot be started (use --headless)"},
    {5, "--export or --import failed; nothing was changed"},
    {6, "--import refused: the file would lower a level or the coins (--allow-lower imports it)"},
    {7, "the data directory is in use by another process (named on stderr); nothing in it was changed"},
    {8, "the data directory is another user's or others may write it (stderr gives the command that mends it); "
        "nothing in it was changed"},
};

// --help: the usage, a line on each option, the exit statuses.
std::string HelpText(std::string_view usage);
// The manual page fourfold(6), in roff, for the game of this version.
std::string ManPageText(std::string_view usage, std::string_view version);

} // namespace ff
