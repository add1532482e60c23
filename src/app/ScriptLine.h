#pragma once

#include "app/LinkGuard.h"

#include <cstddef>
#include <istream>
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
        Scroll,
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
    // A script line is a command, never a file's worth of data: a longer one
    // is refused, and never printed back.
    static constexpr std::size_t kMaxLineBytes = 4096;
    // `type` sends a character a frame, so this is some 17 seconds of typing.
    static constexpr std::size_t kMaxTypedCharacters = 1000;

    Command command = Command::None;
    std::string name;   // the command word as written
    std::string text;   // tap/dump/set: the object path; type: the text; key: the key; screenshot: the file
    double number = 0;  // wait/pause/clock: seconds; set: the value
    int frames = 0;     // frames
    std::string error;  // why the line is not a command; empty when it is

    bool ok() const { return error.empty(); }

    static ScriptLine Parse(std::string_view line);

    // The next line of `in` (without its end), as std::getline reads it,
    // but never holding more than kMaxLineBytes + 1 bytes: the rest of a
    // longer line is read past and dropped, and Parse refuses what is kept.
    static bool ReadLine(std::istream& in, std::string& line);
    // The one line a refused long line gets, without the line.
    static std::string TooLong();
};

// Typed text one UTF-8 character at a time (a stray byte counts as one), as
// a keyboard would send it.
std::vector<std::string> TypedCharacters(std::string_view text);

} // namespace ff
