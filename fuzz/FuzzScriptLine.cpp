// Automation scripts: every line of the input read as the driver reads a
// script line, and what the driver then makes of the argument (the object
// path, the typed characters).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/ScriptLine.h"
#include "platform/runtime/ObjectPath.h"

namespace {

// Splits the input at newlines and has each piece parsed on its own, with no state carried between
// lines. CheckLine asks a rejected line for an error message and an accepted one for an argument
// that fits its command. For Tap, Dump and Set it also splits the argument as an object path.
void CheckLine(std::string_view text) {
    using Command = ff::ScriptLine::Command;
    const ff::ScriptLine line = ff::ScriptLine::Parse(text);
    if (!line.ok()) {
        FF_FUZZ_EXPECT(line.error.size() > 0);
        return;
    }
    switch (line.command) {
    case Command::None: break;
    case Command::Wait: FF_FUZZ_EXPECT(line.number >= 0 && line.number <= ff::ScriptLine::kMaxWaitSeconds); break;
    // Pause has no upper limit here, so infinity needs its own check; NaN already fails the
    // comparison with zero.
    case Command::Pause: FF_FUZZ_EXPECT(line.number >= 0 && std::isfinite(line.number)); break;
    case Command::Clock:
    case Command::Set: FF_FUZZ_EXPECT(std::isfinite(line.number)); break;
    case Command::Frames: FF_FUZZ_EXPECT(line.frames >= 0 && line.frames <= ff::ScriptLine::kMaxFrames); break;
    case Command::Key: FF_FUZZ_EXPECT(!line.text.empty()); break;
    case Command::Type: {
        std::string joined;
        for (const std::string& c : ff::TypedCharacters(line.text)) {
            FF_FUZZ_EXPECT(!c.empty());
            joined += c;
        }
        FF_FUZZ_EXPECT(joined == line.text);
        break;
    }
    default: break;
    }
    if (line.command == Command::Tap || line.command == Command::Dump || line.command == Command::Set) {
        std::string_view path = line.text;
        // Drops one leading slash only: /a/b is split as a/b, and //a as /a.
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        for (std::string_view name : ff::SplitPath(path, ff::EmptyNames::Keep))
            FF_FUZZ_EXPECT(name.find('/') == std::string_view::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // As std::getline splits a script.
    std::size_t at = 0;
    // The bound includes size(), so an empty input still checks one empty line, and an input that
    // ends in a newline checks an empty line last.
    while (at <= input.size()) {
        const std::size_t end = input.find('\n', at);
        CheckLine(input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return 0;
}
