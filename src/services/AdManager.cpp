/*
 * Passes both calls to the live BaseAdManager; without one, requests do nothing and availability
 * is false.
 */
#include "services/AdManager.h"

#include "services/BaseAdManager.h"

void AdManager::ShowRewarded() {
    if (BaseAdManager* runner = BaseAdManager::Instance()) runner->ShowRewarded();
}

bool AdManager::isRewardedAvailable() {
    BaseAdManager* runner = BaseAdManager::Instance();
    return runner && runner->isRewardedAvailable();
}
