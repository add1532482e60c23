#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The coin shop: a rewarded video worth coins, offered again a minute after
// the last one started. The offer's label counts the minute down every frame
// while the shop is open. Whoever listens hears when the shop opens and
// closes, so the balance display can stay in sight above it.
class ShopScreen : public ff::Behaviour {
    FF_COMPONENT(ShopScreen)

    static inline ff::Event<bool> OnShopScreenStatusChanged;

    ff::Ref<ff::Text> RewardedAdTimingText;
    ff::Ref<ff::Button> rewardedAdButton;

    // The offer's label `secondsSinceLastVideo` after a video started. Its 50
    // is the label's own; what a video pays is the wallet's setting.
    static std::string TimingText(float secondsSinceLastVideo);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnCloseButtonPressed();
    void OnWatchVideoButtonPressed();

    void RemapRefs(const ff::RefRemapper& map) override {
        map(RewardedAdTimingText);
        map(rewardedAdButton);
    }
};
