#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Routine.h"
#include "services/RewardCallbackData.h"

// Runs the shows that screens ask for through AdManager and announces how
// each ended through AdManager::OnRewardedFinishedEvent.
class BaseAdManager : public Singleton<BaseAdManager> {
    FF_COMPONENT(BaseAdManager)

    // Starts a show 0.05 s from now; nothing is announced if none can be shown.
    void ShowRewarded();
    bool isRewardedAvailable();

    void StartRewardedWithDelay();
    void RewardedAdViewed(RewardCallbackData callbackdata);

    const ff::CallTable* Callables() const override;

private:
    ff::Routine OnRewardedFinished(bool isCompleted);
};
