/*
 * Asks the ad layer whether a video is ready, and plays one, reducing its result to earned or not.
 */
#include "rewards/RewardedVideoOffer.h"

#include <utility>

#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

bool RewardedVideoOffer::IsReady() {
    if (ready) return ready();
    AdManager* ads = AdManager::Instance();
    return ads && ads->isRewardedAvailable();
}

void RewardedVideoOffer::Play(std::function<void(bool earned)> outcome) {
    AdRequestHandler* handler = AdRequestHandler::GetInstance();
    if (!handler) return;
    handler->PlayRewardAd([outcome = std::move(outcome)](RewardCallbackData data) {
        // Any result other than Earned reaches the caller as false.
        if (outcome) outcome(data == RewardCallbackData::Earned);
    });
}
