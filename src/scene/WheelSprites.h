#pragma once

#include "scene/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"

// The prize wheel's pictures, drawn once from shapes: the white disc its
// segments are cut from, its rim, and the two segment pictures (a coin, and
// the round arrow of "Try Again").
namespace WheelSprites {

std::shared_ptr<ff::Sprite> Disc();
// A thin white ring to tint.
std::shared_ptr<ff::Sprite> Rim();
std::shared_ptr<ff::Sprite> Coin();
std::shared_ptr<ff::Sprite> TryAgain();

} // namespace WheelSprites
