#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Event.h"

// Where screens ask for a rewarded video and where its outcome is announced:
// every subscriber hears true (watched to the end) or false. The video
// service itself comes with the ad layer; until then a show request does
// nothing and no outcome is ever raised.
class AdManager : public Singleton<AdManager> {
    FF_COMPONENT(AdManager)

    static inline ff::Event<bool> OnRewardedFinishedEvent;

    void ShowRewarded();
};
