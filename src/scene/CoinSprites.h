#pragma once

#include "scene/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"

// The gold coin of the rewards, drawn once from shapes: one coin for the
// flight, and small heaps of one to six coins for the daily reward days.
namespace CoinSprites {

std::shared_ptr<ff::Sprite> Coin();
// A heap of `coins` (1 … 6) coins; more coins, a bigger heap.
std::shared_ptr<ff::Sprite> Heap(int coins);
// Soft rays around a centre, to tint and turn behind a prize.
std::shared_ptr<ff::Sprite> Rays();

} // namespace CoinSprites
