/*
 * Turns script text into checked commands, working on the text alone. ReadLine takes one line from
 * the stream and Parse splits off its first word, then checks the rest by the rules of that word.
 * Blank lines and comments come back as Command::None without an error. A refused line may already
 * carry its command, so callers must look at ok() before acting on the other fields.
 */
#include "app/ScriptLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <optional>

namespace ff {

namespace {

// Returns a view into the caller's text, empty when there is nothing but blanks. Dropping '\r'
// lets lines with CRLF ends parse like any other.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The whole text must be one finite number: "1.5s" stops at the 's' and is refused. from_chars
// also reads "inf" and "nan", hence the isfinite test.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole numbers from 0 up: "1.5" stops at the point, and a value too large for int sets ec, so
// both are refused.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// Works on a copy, so the name and command found so far stay beside the error.
ScriptLine Fail(ScriptLine line, std::string message) {
    line.error = std::move(message);
    return line;
}

} // namespace

bool ScriptLine::ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* source = in.rdbuf();
    if (!in.good() || !source) return false;
    bool any = false;
    for (;;) {
        const int c = source->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without '\n' still counts as read, and the eofbit ends the next call.
            // With nothing read, failbit is set too, as std::getline does.
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Keeps up to 4097 bytes, one over the limit, so that Parse can tell a cut line from one
        // of exactly 4096.
        if (line.size() <= kMaxLineBytes) line.push_back(char(c));
    }
}

std::string ScriptLine::TooLong() {
    return "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes, which no command needs";
}

ScriptLine ScriptLine::Parse(std::string_view raw) {
    ScriptLine out;
    // Measured before trimming, so surrounding blanks count towards the limit.
    if (raw.size() > kMaxLineBytes) return Fail(out, TooLong());
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return out;
    // Without a blank this is npos, and the whole line becomes the command word.
    const auto space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    out.name = std::string(command);
    const std::string quoted = "\"" + std::string(argument) + "\"";

    if (command == "wait" || command == "pause" || command == "clock") {
        out.command = command == "wait" ? Command::Wait : command == "pause" ? Command::Pause : Command::Clock;
        const auto seconds = ParseNumber(argument);
        const bool negativeOk = out.command == Command::Clock;
        if (out.command == Command::Wait && (!seconds || *seconds < 0 || *seconds > kMaxWaitSeconds))
            return Fail(out, "wait needs a number of seconds from 0 to " + std::to_string(kMaxWaitSeconds) +
                                 " (24 hours of game time), not " + quoted);
        // Wait has passed its range check by now, so this catches a missing number for pause or
        // clock and a pause below zero. Only clock may be negative.
        if (!seconds || (!negativeOk && *seconds < 0))
            return Fail(out, out.name + " needs a number of seconds, not " + quoted);
        out.number = *seconds;
        return out;
    }
    if (command == "frames") {
        out.command = Command::Frames;
        const auto n = ParseCount(argument);
        // The limit is 86400 seconds times 60 frames, or 5184000.
        if (!n || *n > kMaxFrames)
            return Fail(out, "frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                                 " (24 hours of game time), not " + quoted);
        out.frames = *n;
        return out;
    }
    if (command == "tap" || command == "dump" || command == "where") {
        out.command = command == "tap" ? Command::Tap : command == "dump" ? Command::Dump : Command::Where;
        if (argument.empty()) return Fail(out, out.name + " needs an object path");
        out.text = std::string(argument);
        return out;
    }
    if (command == "set" || command == "scroll") {
        out.command = command == "set" ? Command::Set : Command::Scroll;
        const std::string what = command == "set" ? "a value" : "a number of notches";
        // Splitting at the last blank lets paths contain spaces: "set Canvas/My Slider 0.5" gives
        // "Canvas/My Slider" and 0.5. The argument is already trimmed, so the value is never
        // empty.
        const auto split = argument.find_last_of(" \t");
        if (split == std::string_view::npos) return Fail(out, out.name + " needs an object path and " + what);
        const std::string_view value = argument.substr(split + 1);
        const auto number = ParseNumber(value);
        if (!number)
            return Fail(out, out.name + " needs a number for " + (command == "set" ? "the value" : "the notches") +
                                 ", not \"" + std::string(value) + "\"");
        out.text = std::string(Trim(argument.substr(0, split)));
        out.number = *number;
        return out;
    }
    if (command == "key") {
        out.command = Command::Key;
        static constexpr std::string_view kKeys[] = {"back", "backspace", "tab",  "shift+tab", "up",
                                                     "down", "left",      "right", "enter",     "space"};
        // The match is exact and case-sensitive. A missing key is refused here as well, since the
        // list has no empty entry.
        if (std::find(std::begin(kKeys), std::end(kKeys), argument) == std::end(kKeys))
            return Fail(out, "key knows \"back\", \"backspace\", \"tab\", \"shift+tab\", \"up\", \"down\", "
                             "\"left\", \"right\", \"enter\" and \"space\", not " +
                                 quoted);
        out.text = std::string(argument);
        return out;
    }
    if (command == "type") {
        out.command = Command::Type;
        if (argument.empty()) return Fail(out, "type needs the text to type");
        // The limit counts characters rather than bytes, so "é" counts once though it takes two.
        const std::size_t characters = TypedCharacters(argument).size();
        if (characters > kMaxTypedCharacters)
            return Fail(out, "type takes at most " + std::to_string(kMaxTypedCharacters) + " characters at a time, not " +
                                 std::to_string(characters));
        out.text = std::string(argument);
        return out;
    }
    if (command == "screenshot") {
        out.command = Command::Screenshot;
        if (argument.empty()) return Fail(out, "screenshot needs a file name");
        out.text = std::string(argument);
        return out;
    }
    if (command == "state" || command == "prefs" || command == "quit" || command == "overflows") {
        out.command = command == "state"       ? Command::State
                      : command == "prefs"     ? Command::Prefs
                      : command == "overflows" ? Command::Overflows
                                               : Command::Quit;
        if (!argument.empty()) return Fail(out, out.name + " takes no argument");
        return out;
    }
    // Blank lines carry None as well; only the error sets an unknown command apart.
    out.command = Command::None;
    return Fail(out, "unknown command \"" + out.name + "\"");
}

// Each piece is one byte plus the continuation bytes (10xxxxxx) after it: 61 C3 A9 becomes "a" and
// "é". The bytes are not validated, and since n starts at 1 the loop moves on even from a stray
// byte.
std::vector<std::string> TypedCharacters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace ff
