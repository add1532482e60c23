#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Event.h"

// Where screens ask for a rewarded video and where its outcome is announced:
// every subscriber hears true (watched to the end) or false. A request that
// cannot be shown (none ready, or inside the cooldown) announces nothing.
class AdManager : public Singleton<AdManager> {
    FF_COMPONENT(AdManager)

    static inline ff::Event<bool> OnRewardedFinishedEvent;

    void ShowRewarded();
    bool isRewardedAvailable();
};
