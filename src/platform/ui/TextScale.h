#pragma once

#include "platform/ui/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>

namespace ff {

// The three sizes a player can set all reading text to, smallest first.
enum class TextSize { Normal, Large, Largest };

// How much larger than their own size the texts that grow with the text size
// are drawn. One setting for the whole process, like the language: every
// screen, open or not, is drawn at it from the next frame on, so nothing has
// to be rebuilt or reopened when it changes.
class TextScale {
public:
    static TextSize Current();
    static void Set(TextSize size);
    // 1 for normal; the draw size of a growing text is its own size times this.
    static float Factor();
    static float FactorOf(TextSize size);

    // The size a launch asks for (the command line), which the game takes
    // instead of the stored one without storing it; none by default.
    static std::optional<TextSize> ForLaunch();
    static void SetForLaunch(std::optional<TextSize> size);

    // "normal", "large", "largest": the names the command line, the stored
    // setting and automation use.
    static std::string_view Name(TextSize size);
    static std::optional<TextSize> Parse(std::string_view name);
    // The next size up, and normal again after the largest.
    static TextSize Next(TextSize size);
};

} // namespace ff
