/*
 * Turns a laid-out text node into the pixel values that the text cache uses as its key, turns
 * those into a rasterizer request, and settles one size for texts that share a group.
 * TextParamsFor comes first; SizeGroups runs it over the draw order and keeps the smallest fitted
 * size per group; AtGroupSize then puts that size in place of the text's own and switches its
 * fitting off.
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

// Packs to 0xRRGGBB and drops alpha. Clamping comes first so that a channel above 1 cannot spill
// into its neighbour's bits; 0.5 gives 127.5, which rounds to 0x80.
uint32_t Rgb(const Color& c) {
    const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Never below 1, because 0 means "no wrapping" or "no fitting" in TextParams: a box 0.2 pixels
// wide still wraps, at 1.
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
    params.hasAccent = text.accentColor.a > 0;
    params.accentRgb = params.hasAccent ? Rgb(text.accentColor) : 0;
    // Stored doubled so the key holds a whole number: a fraction of 0.5 becomes 1, and
    // FittedRequest halves it again.
    params.align = int(std::lround(AnchorFractionX(text.alignment) * 2));
    params.rich = text.richText;
    // Grown type that its box cannot hold gives back only what it must, and
    // never more than the text would be at the normal size.
    if (text.bestFit || grow > 1) {
        params.fitW = Px(l.w, scale);
        params.fitH = Px(l.h, scale);
        // With size 20, a text factor of 1.5 and scale 2, sizePx is 60 and, without best fit, this
        // floor is 40.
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
    if (p.hasAccent) req.accent = Color::Rgb(p.accentRgb);
    req.wrapWidthPx = p.wrapPx;
    req.alignX = float(p.align) * 0.5f;
    req.rich = p.rich;
    // Comes last because the fit measures with the request's style, wrapping and starting size.
    if (p.fitW > 0 && p.fitH > 0) req.sizePx = rasterizer.FitSize(req, p.minPx, p.fitW, p.fitH);
    return req;
}

std::unordered_map<int, int> SizeGroups(const UiLayout& layout, const FittedPx& fittedPx) {
    std::unordered_map<int, int> groups;
    for (uint32_t i : layout.drawOrder()) {
        const UiNode& n = layout.nodes()[i];
        const auto* text = dynamic_cast<const Text*>(n.graphic);
        // Texts that draw nothing are left out, so a hidden one cannot shrink its visible group.
        if (!text || text->sizeGroup == 0 || text->text.empty() || n.alpha <= 0) continue;
        const int px = fittedPx(*text, TextParamsFor(n, *text));
        auto [at, added] = groups.try_emplace(text->sizeGroup, px);
        if (!added) at->second = std::min(at->second, px);
    }
    return groups;
}

TextParams AtGroupSize(TextParams params, const Text& text, const std::unordered_map<int, int>& groups) {
    if (text.sizeGroup == 0) return params;
    const auto at = groups.find(text.sizeGroup);
    if (at == groups.end()) return params;
    params.sizePx = at->second;
    // With no box left, FittedRequest takes sizePx as it is, and texts that differed only in their
    // box can share a cache entry.
    params.fitW = params.fitH = params.minPx = 0;
    return params;
}

} // namespace ff
