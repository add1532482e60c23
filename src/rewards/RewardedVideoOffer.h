#pragma once

#include "core/LinkGuard.h"

#include <functional>

// Whether a rewarded video can be shown now, asked by the rewards that offer
// one. The ad layer answers through `ready`; until it does, the game's
// AdManager takes every request, so a video counts as ready.
class RewardedVideoOffer {
public:
    static inline std::function<bool()> ready;

    static bool IsReady();
};
