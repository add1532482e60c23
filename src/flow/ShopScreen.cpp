/*
 * Works out the video offer anew each frame from the time kept by AdRequestHandler, so label and
 * button switch at the same cooldown limit. Enabling and disabling the screen notify the static
 * event's listeners; both button handlers act only if canInput allows the tap.
 */
#include "flow/ShopScreen.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

std::string ShopScreen::TimingText(float t) {
    if (t >= AdRequestHandler::kCooldownSeconds) return LocalizationExtention::TextForTag("txtWatchAdForCoins");
    // With a cooldown of 60, t = 52.7 leaves 60 - 52 = 8, shown as 00:08; t = 59.9 still shows
    // 00:01.
    const int remaining = int(AdRequestHandler::kCooldownSeconds) - int(t);
    return LocalizationExtention::TextForTag(
        "txtAdAvailableIn", {{"#TIME#", (remaining >= 10 ? "00:" : "00:0") + std::to_string(remaining)}});
}

void ShopScreen::OnEnable() {
    if (OnShopScreenStatusChanged.HasSubscribers()) OnShopScreenStatusChanged.Invoke(true);
    // The label is right in the frame the shop opens, not one frame later.
    Update();
}

void ShopScreen::OnDisable() {
    if (OnShopScreenStatusChanged.HasSubscribers()) OnShopScreenStatusChanged.Invoke(false);
}

void ShopScreen::Update() {
    const float t = AdRequestHandler::LastRewardedAdViewedTime;
    if (RewardedAdTimingText) RewardedAdTimingText->text = TimingText(t);
    if (rewardedAdButton) rewardedAdButton->interactable = t >= AdRequestHandler::kCooldownSeconds;
}

void ShopScreen::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}

void ShopScreen::OnWatchVideoButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    AdManager::Instance()->ShowRewarded();
}
