/*
 * Asks the override first, then the ad manager; with neither, the answer is no.
 */
#include "rewards/RewardedVideoOffer.h"

#include "services/AdManager.h"

bool RewardedVideoOffer::IsReady() {
    if (ready) return ready();
    AdManager* ads = AdManager::Instance();
    return ads && ads->isRewardedAvailable();
}
