#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "puzzle/CoinUsePurpose.h"

// Offered when the wallet is short of a hint's price: a rewarded video (on
// its cooldown) or the shop. A video watched to the end leads back to the
// hint that sent the player here, once the balance covers it.
class GetMoreCoins : public ff::Behaviour {
    FF_COMPONENT(GetMoreCoins)

    CoinUsePurpose purpose = CoinUsePurpose::NOT_SPECIFIED;
    ff::Ref<ff::Text> RewardedAdTimingText;
    ff::Ref<ff::Button> rewardedAdButton;

    // "Ad available in 00:59" while the cooldown runs, then "Watch video", in
    // the current language.
    static std::string VideoLabel(float secondsSinceLastVideo);
    // Opens the popup with the purpose that sends the player there.
    static void Open(CoinUsePurpose _purpose);

    void SetCoinUsePurpose(CoinUsePurpose _purpose) { purpose = _purpose; }
    void OnCloseButtonPressed();
    void OnOpenShopkButtonPressed();
    void OnWatchVideoButtonPressed();
    void OnRewardedFinished(bool isCompleted);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
