/*
 * Carries a show from request to announcement: a short delay, the handler's callback, then a
 * routine that raises AdManager's event.
 */
#include "services/BaseAdManager.h"

#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

void BaseAdManager::ShowRewarded() {
    Invoke(&BaseAdManager::StartRewardedWithDelay, 0.05);
}

// PlayRewardAd checks both cooldown and video again, so true is no promise that a show follows.
bool BaseAdManager::isRewardedAvailable() {
    AdRequestHandler* handler = AdRequestHandler::GetInstance();
    return handler && handler->HasRewardAdLoaded();
}

void BaseAdManager::StartRewardedWithDelay() {
    AdRequestHandler* handler = AdRequestHandler::GetInstance();
    if (!handler) return;
    // The callback can outlive this object, so it holds a Ref and drops the outcome if the object
    // is gone.
    handler->PlayRewardAd([self = ff::Ref<BaseAdManager>(this)](RewardCallbackData outcome) {
        if (BaseAdManager* live = self.get()) live->RewardedAdViewed(outcome);
    });
}

void BaseAdManager::RewardedAdViewed(RewardCallbackData callbackdata) {
    StartRoutine(OnRewardedFinished(callbackdata == RewardCallbackData::Earned));
}

ff::Routine BaseAdManager::OnRewardedFinished(bool isCompleted) {
    co_await ff::WaitForSeconds(0.1);
    // Checked after the wait, so a subscriber that left meanwhile hears nothing.
    if (AdManager::OnRewardedFinishedEvent.HasSubscribers())
        AdManager::OnRewardedFinishedEvent.Invoke(isCompleted);
}

const ff::CallTable* BaseAdManager::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<BaseAdManager>({
        {"StartRewardedWithDelay", &BaseAdManager::StartRewardedWithDelay},
    });
    return &table;
}
