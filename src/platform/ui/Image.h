#pragma once

#include "platform/ui/LinkGuard.h"

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/content/Sprite.h"

namespace ff {

enum class ImageType { Simple, Filled };

// A sprite stretched over the rect, or a plain colour rect when there is no
// sprite. A plain rect may have rounded corners. Filled images show a radial
// wedge, clockwise from the top, covering fillAmount of the full turn.
class Image : public Graphic {
    FF_COMPONENT(Image)
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1; // 0…1, for Filled
    bool fillClockwise = true;
    // Fits the sprite inside the rect at its own aspect ratio, centred.
    bool preserveAspect = false;
    // Reference units; for plain colour rects (ignored with a sprite or a fill).
    float cornerRadius = 0;
};

} // namespace ff
