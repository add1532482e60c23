#pragma once

#include "platform/render/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace ff {

// A stretch of text in one colour; without a colour it takes the text's own.
struct TextSpan {
    std::string text;
    bool hasColor = false;
    Color color;
    bool accent = false; // coloured by <color=accent>: the text's accent colour
    bool operator==(const TextSpan&) const = default;
};

// Splits text at <color=#RRGGBB> / <color=#RRGGBBAA> / <color=accent> …
// </color> tags, which nest. "accent" names the text's own second colour
// (one the theme gives it, where a written value would ignore the theme);
// without one that stretch takes the text's colour. A tag that is not one of
// these stays as literal text, and so does an unmatched </color>. Without
// rich text the whole string is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, bool rich = true,
                                    std::optional<Color> accent = std::nullopt);

} // namespace ff
