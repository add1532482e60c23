#pragma once

#include "platform/base/LinkGuard.h"

#include <string>
#include <string_view>

namespace ff {

// Case mapping by the rules of a language: Turkish dotted capital I, German
// sharp s to "SS", Greek accents dropped in capitals, and so on.
class TextCase {
public:
    // localeId like "tr", "de_DE" or "pt-BR"; empty means root rules.
    // Invalid UTF-8 comes out with U+FFFD in its place.
    static std::string ToUpper(std::string_view utf8, std::string_view localeId);
    static std::string ToLower(std::string_view utf8, std::string_view localeId);
};

} // namespace ff
