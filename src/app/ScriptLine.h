#pragma once

#include "app/LinkGuard.h"

#include <string>
#include <string_view>
#include <vector>

namespace ff {

// One line of an automation script read into the command it asks for, with
// its argument checked, before anything of the game runs. Reading does no
// work on the game, so a script's typo is reported without a frame passing.
struct ScriptLine {
    enum class Command {
        None, // a blank line or a comment
        Wait,
        Pause,
        Clock,
        Frames,
        Tap,
        Where,
        Dump,
        Set,
        Key,
        Type,
        Screenshot,
        State,
        Prefs,
        Overflows,
        Quit,
    };

    // One command lets at most a day of game time pass: more is a typo
    // (`wait 1e10` would run for centuries of frames), never a test.
    static constexpr int kMaxWaitSeconds = 24 * 60 * 60;
    static constexpr int kMaxFrames = kMaxWaitSeconds * 60;

    Command command = Command::None;
    std::string name;   // the command word as written
    std::string text;   // tap/dump/set: the object path; type: the text; key: the key; screenshot: the file
    double number = 0;  // wait/pause/clock: seconds; set: the value
    int frames = 0;     // frames
    std::string error;  // why the line is not a command; empty when it is

    bool ok() const { return error.empty(); }

    static ScriptLine Parse(std::string_view line);
};

// Typed text one UTF-8 character at a time (a stray byte counts as one), as
// a keyboard would send it.
std::vector<std::string> TypedCharacters(std::string_view text);

} // namespace ff
