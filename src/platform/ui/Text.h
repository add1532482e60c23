#pragma once

#include "platform/ui/LinkGuard.h"

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace ff {

enum class FontStyle { Regular, Bold };

// A string drawn inside the rect. Rich text understands <color=#RRGGBB> and
// <color=#RRGGBBAA> … </color>; emoji come from the colour emoji font.
// Overflowing text is not clipped.
//
// A text that grows with the text size (TextScale) is drawn that much larger
// and then, where its rect cannot hold it, set smaller again only as far as
// it must: down to minFontSize with best fit, else down to its own size.
class Text : public Graphic {
    FF_COMPONENT(Text)
public:
    std::string text;
    FontStyle fontStyle = FontStyle::Regular;
    float fontSize = 40; // reference units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at spaces to fit the rect's width
    bool richText = true;
    // Shrinks the font (not below minFontSize) until the text fits the rect.
    bool bestFit = false;
    float minFontSize = 10;
    // Off for glyphs already as large as their box (letter tiles, icons).
    bool growsWithTextSize = true;
};

} // namespace ff
