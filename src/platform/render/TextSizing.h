#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal: included only by the renderer's sources.

#include "platform/render/TextureCache.h"

namespace ff {

class Text;
class TextRasterizer;
struct UiNode;

// How a laid-out text is drawn: its pixel size at the current text size, its
// wrap width and the box it is fitted into. The one place both the drawing
// and the overflow check take it from, so they cannot disagree.
TextParams TextParamsFor(const UiNode& node, const Text& text);

// The text's request as the rasterizer takes it, at the size the fit chose.
struct TextRequest;
TextRequest FittedRequest(TextRasterizer& rasterizer, std::string_view text, const TextParams& params);

} // namespace ff
