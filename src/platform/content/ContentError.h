#pragma once

#include "platform/content/LinkGuard.h"

#include <optional>
#include <string>

namespace ff {

// Content the game cannot run without is missing or malformed. Game code
// reports it once, as one line naming the file and what is wrong
// ("content error: Levels/Episode-7.json: level 12 has no answer for \"SV\"");
// the app prints the first report and stops with exit code 1.
class ContentError {
public:
    static void Report(std::string line);
    // The first report since the last Clear.
    static std::optional<std::string> First();
    static void Clear();
};

} // namespace ff
