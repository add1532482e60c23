#pragma once

#include "platform/content/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"

namespace ff {

// The picture re-baked at another size with a three-lobe Lanczos filter (in
// premultiplied colour, so see-through edges keep their colour): a picture
// shown much larger than its pixels is drawn from this at its shown size,
// instead of being stretched by the renderer's linear filter. Painted on
// first use. The source itself when it already has that size; null for a
// size of 0 or less or no source.
std::shared_ptr<Sprite> ResampledSprite(std::shared_ptr<Sprite> source, int width, int height);

} // namespace ff
