#pragma once

#include "core/LinkGuard.h"

#include <functional>

// Whether a rewarded video can be shown now, asked by the rewards that offer
// one: the ad layer's answer (cooldown and service), unless `ready` answers
// instead.
class RewardedVideoOffer {
public:
    static inline std::function<bool()> ready;

    static bool IsReady();
};
