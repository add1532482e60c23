#pragma once

#include <string>
#include <string_view>

namespace ff {

// A parameterised case's name is all that ctest and a failure show of it,
// and gtest takes only ASCII letters, digits and underscores there. These
// turn what a case already says about itself into such a name.

// A description in words ("the overlay blocks the screen's button") becomes
// one CamelCase word ("TheOverlayBlocksTheScreensButton").
inline std::string CaseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (lower || upper || digit || c == '_') {
            name += wordStart && lower ? char(c - 'a' + 'A') : c;
            wordStart = false;
        } else if (c != '\'') {
            // "screen's" is one word, so only an apostrophe keeps the word going.
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// A code or value ("tr-TR", "Europe/Stockholm") keeps its own spelling, with
// an underscore for each character a name cannot hold.
inline std::string CaseId(std::string_view text) {
    std::string id;
    for (const char c : text) {
        const bool valid = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        id += valid ? c : '_';
    }
    return id.empty() ? "Empty" : id;
}

} // namespace ff
