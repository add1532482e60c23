/*
 * Converts a laid-out text into whole-pixel parameters, then those into a request for the
 * rasterizer. The parameters also form part of the texture cache's key, so whatever affects the
 * pixels has to pass through them.
 */
#include "platform/render/TextSizing.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextRasterizer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/UiLayout.h"

namespace ff {

namespace {

uint32_t Rgb(const Color& c) {
    const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// At least 1, which also matters for widths: a zero wrap or fit width would switch that feature
// off.
int Px(float referenceUnits, float scale) { return std::max(1, int(std::lround(referenceUnits * scale))); }

} // namespace

TextParams TextParamsFor(const UiNode& n, const Text& text) {
    const float scale = n.placement.layoutScale;
    const Rect& l = n.placement.local;
    const float grow = text.growsWithTextSize ? TextScale::Factor() : 1.0f;
    TextParams params;
    params.style = int(text.fontStyle);
    params.sizePx = Px(text.fontSize * grow, scale);
    params.wrapPx = text.wrap ? Px(l.w, scale) : 0;
    params.rgb = Rgb(text.color);
    // Stored as an integer in half steps, so 0.5 becomes 1; FittedRequest multiplies by 0.5 to get
    // it back.
    params.align = int(std::lround(AnchorFractionX(text.alignment) * 2));
    params.rich = text.richText;
    // Grown type that its box cannot hold gives back only what it must, and
    // never more than the text would be at the normal size.
    if (text.bestFit || grow > 1) {
        params.fitW = Px(l.w, scale);
        params.fitH = Px(l.h, scale);
        // Size 20 grown by 1.5 at scale 2 asks for 60 pixels and may shrink to 40, or to 24 with
        // best fit and a minimum of 12.
        params.minPx = Px(text.bestFit ? std::min(text.minFontSize, text.fontSize) : text.fontSize, scale);
    }
    return params;
}

TextRequest FittedRequest(TextRasterizer& rasterizer, std::string_view text, const TextParams& p) {
    TextRequest req;
    req.text = text;
    req.style = FontStyle(p.style);
    req.sizePx = p.sizePx;
    req.color = Color::Rgb(p.rgb);
    req.wrapWidthPx = p.wrapPx;
    req.alignX = float(p.align) * 0.5f;
    req.rich = p.rich;
    if (p.fitW > 0 && p.fitH > 0) req.sizePx = rasterizer.FitSize(req, p.minPx, p.fitW, p.fitH);
    return req;
}

} // namespace ff
