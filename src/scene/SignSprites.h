#pragma once

#include "scene/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"

// The state signs of the episode and level lists, drawn once from shapes:
// a check mark for what is done and an arrow for where the player is; and
// the ring of the progress circles.
namespace SignSprites {

std::shared_ptr<ff::Sprite> CheckMark();
std::shared_ptr<ff::Sprite> RightArrow();
// A white ring to tint, for progress circles (a radial fill sweeps it).
std::shared_ptr<ff::Sprite> Ring();

} // namespace SignSprites
