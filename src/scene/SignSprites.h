#pragma once

#include "scene/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"

// The state signs of the game, drawn once from shapes: a check mark for what
// is done, an arrow for where the player is (the episode and level lists), a
// padlock for what is still to come and a cross for a wrong answer,
// the ring of the progress circles, and the settings' switch in its two
// positions.
namespace SignSprites {

std::shared_ptr<ff::Sprite> CheckMark();
std::shared_ptr<ff::Sprite> RightArrow();
// A padlock, for what cannot be reached yet.
std::shared_ptr<ff::Sprite> Lock();
// A cross, for a wrong answer.
std::shared_ptr<ff::Sprite> Cross();
// A white ring to tint, for progress circles (a radial fill sweeps it).
std::shared_ptr<ff::Sprite> Ring();
std::shared_ptr<ff::Sprite> SwitchOn();
std::shared_ptr<ff::Sprite> SwitchOff();

} // namespace SignSprites
