#pragma once

#include "platform/ui/LinkGuard.h"

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace ff {

enum class FontStyle { Regular, Bold };

// A string drawn inside the rect. Rich text understands <color=#RRGGBB>,
// <color=#RRGGBBAA> and <color=accent> (the accentColor below) … </color>;
// emoji come from the colour emoji font.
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
    // What <color=accent> stretches are drawn in; fully transparent: none,
    // and they take the text's colour.
    Color accentColor{0, 0, 0, 0};
    // Shrinks the font (not below minFontSize) until the text fits the rect.
    bool bestFit = false;
    float minFontSize = 10;
    // Off for glyphs already as large as their box (letter tiles, icons).
    bool growsWithTextSize = true;
    // Texts of one list share a group (not 0): each frame, those drawn take
    // the smallest size any of them is set at, so the list reads at one size
    // when one of its labels has to be set smaller to fit.
    int sizeGroup = 0;
};

} // namespace ff
