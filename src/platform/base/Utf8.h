#pragma once

#include "platform/base/LinkGuard.h"

#include <string>
#include <string_view>

namespace ff {

// UTF-8 text as code points and back. The game's letters (tiles, slots,
// typed keys) are single code points; accented capitals are precomposed in
// the content, so a letter is one char32_t.
class Utf8 {
public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // A byte that does not start a well-formed sequence reads as U+FFFD and
    // decoding goes on with the next byte.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);
    // Code points in the text, counted as Decode counts them.
    static std::size_t Length(std::string_view text);
};

} // namespace ff
