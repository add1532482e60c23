#include "rewards/RewardedVideoOffer.h"

#include "services/AdManager.h"

bool RewardedVideoOffer::IsReady() {
    if (ready) return ready();
    return AdManager::Instance() != nullptr;
}
