#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal: included only by the renderer's sources.

#include <functional>
#include <unordered_map>

#include "platform/render/TextureCache.h"

namespace ff {

class Text;
class TextRasterizer;
class UiLayout;
struct UiNode;

// How a laid-out text is drawn: its pixel size at the current text size, its
// wrap width and the box it is fitted into. The one place both the drawing
// and the overflow check take it from, so they cannot disagree.
TextParams TextParamsFor(const UiNode& node, const Text& text);

// The text's request as the rasterizer takes it, at the size the fit chose.
struct TextRequest;
TextRequest FittedRequest(TextRasterizer& rasterizer, std::string_view text, const TextParams& params);

// The size each group of texts (Text::sizeGroup) is drawn at in this layout:
// the smallest that one of its drawn texts is set at on its own, by
// `fittedPx`. The drawing and the overflow check both take their sizes here.
using FittedPx = std::function<int(const Text& text, const TextParams& params)>;
std::unordered_map<int, int> SizeGroups(const UiLayout& layout, const FittedPx& fittedPx);
// A grouped text's parameters at its group's size: no fitting of its own.
TextParams AtGroupSize(TextParams params, const Text& text, const std::unordered_map<int, int>& groups);

} // namespace ff
