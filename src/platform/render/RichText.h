#pragma once

#include "platform/render/LinkGuard.h"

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
    bool operator==(const TextSpan&) const = default;
};

// Splits text at <color=#RRGGBB> / <color=#RRGGBBAA> … </color> tags, which
// nest. A tag that is not one of these stays as literal text, and so does an
// unmatched </color>. Without rich text the whole string is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, bool rich = true);

} // namespace ff
