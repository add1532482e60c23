#pragma once

#include "core/LinkGuard.h"

#include <functional>

// The rewarded video a reward offers of its own (the daily doubling, the
// wheel's spin again). Such a video pays only what its reward pays: it goes
// straight to the ad layer with a callback, never through the announcement
// the wallet hears, so the wallet's coins for a watched video stay out of it.
class RewardedVideoOffer {
public:
    // A test's answer to IsReady, for as long as it is set.
    static inline std::function<bool()> ready;

    // Whether a video can be shown now: the ad layer's answer (cooldown and
    // service), unless a test's `ready` answers instead.
    static bool IsReady();
    // Shows a video; `outcome` later hears once whether it was watched to the
    // end. With no video to show nothing is shown and `outcome` never runs:
    // callers ask IsReady first.
    static void Play(std::function<void(bool earned)> outcome);
};
