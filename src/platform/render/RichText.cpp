/*
 * Turns marked-up text into coloured spans in one left-to-right scan. Plain characters gather in a
 * buffer; a recognised opening tag pushes a colour onto a stack and a closing tag pops it. The
 * buffer is flushed before the stack changes, because a span takes its colour from the top of the
 * stack at that moment.
 */
#include "platform/render/RichText.h"

#include <cstdint>

namespace ff {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint32_t v = 0;
    for (char c : s.substr(1)) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        v = v << 4 | uint32_t(d);
    }
    // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes FF8000FF, and both
    // forms then unpack alike.
    if (s.size() == 7) v = v << 8 | 0xFF;
    out = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
           (v & 0xFF) / 255.0f};
    return true;
}

} // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, bool rich, std::optional<Color> accent) {
    std::vector<TextSpan> spans;
    if (!rich) {
        if (!text.empty()) spans.push_back({std::string(text), false, {}});
        return spans;
    }
    struct Open {
        bool hasColor;
        Color color;
        bool accent;
    };
    std::vector<Open> stack;
    std::string current;
    // Neighbouring spans that look the same are merged, so closing a colour and reopening it
    // yields one span.
    const auto flush = [&] {
        if (current.empty()) return;
        const Open open = stack.empty() ? Open{false, {}, false} : stack.back();
        TextSpan span{std::move(current), open.hasColor, open.color, open.accent};
        if (!spans.empty() && spans.back().hasColor == span.hasColor && spans.back().color == span.color &&
            spans.back().accent == span.accent)
            spans.back().text += span.text;
        else
            spans.push_back(std::move(span));
        // A moved-from string has an unspecified value, so it is emptied explicitly before reuse.
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), c)) {
                    flush();
                    stack.push_back({true, c, false});
                    i = close + 1;
                    continue;
                }
                if (tag == "color=accent") {
                    flush();
                    // Pushed even when there is no accent, so that the matching closing tag has
                    // its own entry to pop.
                    stack.push_back({accent.has_value(), accent.value_or(Color{}), true});
                    i = close + 1;
                    continue;
                }
                if (tag == "/color" && !stack.empty()) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognised '<' is copied alone and the scan goes on right behind it, so a valid tag
        // further along is still found.
        current += text[i++];
    }
    flush();
    return spans;
}

} // namespace ff
