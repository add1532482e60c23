#pragma once

#include "core/LinkGuard.h"

#include <functional>

// Whether a rewarded video can be shown now, asked by every reward that
// offers one (the daily doubling, the wheel's spin again): the ad layer's
// answer (cooldown and service), unless a test's `ready` answers instead.
class RewardedVideoOffer {
public:
    static inline std::function<bool()> ready;

    static bool IsReady();
};
