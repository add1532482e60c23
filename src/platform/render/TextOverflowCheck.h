#pragma once

#include "platform/render/LinkGuard.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace ff {

class Object;
class Scene;

// A text as the renderer would draw it now.
struct DrawnText {
    Object* object = nullptr; // valid until the scene next changes
    std::string text;
    Vec2 box;       // its rect, in drawable pixels
    Vec2 drawn;     // the laid-out block at the size it is drawn at
    int sizePx = 0; // that size, after any fitting
    Rect drawnRect; // where the block lands on the screen, in drawable pixels (y down)

    // Wider or taller than its rect by more than a pixel (the rect is
    // rounded to pixels, the block is not).
    bool Overflows() const { return drawn.x > box.x + 1 || drawn.y > box.y + 1; }
};

// Every text the renderer would draw on a screen of the given size (shown,
// not transparent, not clipped away), measured with the same fonts and rules
// as the drawing. Fonts come from <asset root>/Fonts (the resource loader's
// root unless one is given).
std::vector<DrawnText> MeasureDrawnTexts(Scene& scene, int widthPx, int heightPx,
                                         std::filesystem::path assetRoot = {});

// Those of them that overflow their rect.
std::vector<DrawnText> FindTextOverflows(Scene& scene, int widthPx, int heightPx,
                                         std::filesystem::path assetRoot = {});

} // namespace ff
