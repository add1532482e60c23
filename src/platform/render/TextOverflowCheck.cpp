/*
 * Measures a scene's visible texts without drawing them. It lays the scene out, settles the shared
 * sizes of text groups, then goes through the nodes in draw order and records each text's box,
 * block size and place on screen. FindTextOverflows filters that result.
 */
#include "platform/render/TextOverflowCheck.h"

#include <algorithm>

#include "platform/content/ResourceLoader.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextSizing.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiLayout.h"

namespace ff {

std::vector<DrawnText> MeasureDrawnTexts(Scene& scene, int widthPx, int heightPx, std::filesystem::path assetRoot) {
    TextRasterizer rasterizer((assetRoot.empty() ? ResourceLoader::Instance().Root() : assetRoot) / "Fonts");
    UiLayout layout;
    layout.Build(scene, widthPx, heightPx);
    // Done for the whole layout before the loop, because a text's final size can depend on its
    // group.
    const auto groups = SizeGroups(layout, [&rasterizer](const Text& text, const TextParams& params) {
        return FittedRequest(rasterizer, text.text, params).sizePx;
    });
    std::vector<DrawnText> out;
    for (uint32_t i : layout.drawOrder()) {
        const UiNode& n = layout.nodes()[i];
        const auto* text = dynamic_cast<const Text*>(n.graphic);
        if (!text || text->text.empty() || n.alpha <= 0 || text->color.a <= 0) continue;
        const Rect& clip = layout.clips()[n.clip];
        if (clip.w <= 0 || clip.h <= 0) continue;
        const TextRequest request = FittedRequest(rasterizer, text->text, AtGroupSize(TextParamsFor(n, *text), *text, groups));
        const SDL_Point drawn = rasterizer.Measure(request);
        const float scale = n.placement.layoutScale;
        // Placed in its rect as the drawing places it: by the alignment.
        const Rect& l = n.placement.local;
        // Measured in pixels, but the rect is in layout units, so the block is divided by the
        // scale before it is placed.
        const float w = float(drawn.x) / scale, h = float(drawn.y) / scale;
        const float x = l.x + (l.w - w) * AnchorFractionX(text->alignment);
        // Local y points up: the offset is taken down from the rect's upper edge, and top - h is
        // the block's lower edge. With 40 units to spare, a fraction of 0.5 moves it down by 20.
        const float top = l.y + l.h - (l.h - h) * AnchorFractionFromTop(text->alignment);
        const Rect at = UiLayout::BoundsOf(UiLayout::QuadOf({n.placement.world, {x, top - h, w, h}, scale}));
        out.push_back({n.object, text->text, {l.w * scale, l.h * scale}, {float(drawn.x), float(drawn.y)},
                       request.sizePx, at});
    }
    return out;
}

std::vector<DrawnText> FindTextOverflows(Scene& scene, int widthPx, int heightPx, std::filesystem::path assetRoot) {
    std::vector<DrawnText> texts = MeasureDrawnTexts(scene, widthPx, heightPx, std::move(assetRoot));
    std::erase_if(texts, [](const DrawnText& t) { return !t.Overflows(); });
    return texts;
}

} // namespace ff
