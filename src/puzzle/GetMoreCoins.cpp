/*
 * Drives the popup that lets a player short of coins earn them with a rewarded video or go to the
 * shop. Open shows it and records which hint was wanted; while it is enabled, it refreshes the
 * cooldown label and button each frame and listens for the end of a video. A finished video that
 * covers the price uses that hint at once and closes the popup.
 */
#include "puzzle/GetMoreCoins.h"

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "puzzle/GamePlay.h"
#include "rewards/CurrencyManager.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

std::string GetMoreCoins::VideoLabel(float secondsSinceLastVideo) {
    if (secondsSinceLastVideo >= AdRequestHandler::kCooldownSeconds)
        return LocalizationExtention::TextForTag("txtWatchVideo");
    // Both values are cut to whole seconds before subtracting: with a cooldown of 60, 12.7 s gives
    // 48 and "00:48", while 55.2 s gives 5 and needs the extra zero for "00:05".
    const int n = int(AdRequestHandler::kCooldownSeconds) - int(secondsSinceLastVideo);
    return LocalizationExtention::TextForTag("txtAdAvailableIn",
                                             {{"#TIME#", (n >= 10 ? "00:" : "00:0") + std::to_string(n)}});
}

void GetMoreCoins::Open(CoinUsePurpose _purpose) {
    ff::Object* popup = UIController::Instance()->getMoreCoinsPopup.get();
    UIExtentions::Activate(popup);
    if (popup)
        if (auto* more = popup->GetComponent<GetMoreCoins>()) more->SetCoinUsePurpose(_purpose);
}

void GetMoreCoins::OnEnable() {
    AdManager::OnRewardedFinishedEvent.Add(this, &GetMoreCoins::OnRewardedFinished);
}

void GetMoreCoins::OnDisable() {
    AdManager::OnRewardedFinishedEvent.Remove(this, &GetMoreCoins::OnRewardedFinished);
    // The purpose lasts for one showing, so a later video cannot use a hint left over from an
    // earlier visit.
    purpose = CoinUsePurpose::NOT_SPECIFIED;
}

void GetMoreCoins::Update() {
    // Despite its name, the value is used as seconds elapsed, not as a point in time. Label and
    // button test it against the same limit, so they change together.
    const float since = AdRequestHandler::LastRewardedAdViewedTime;
    if (RewardedAdTimingText) RewardedAdTimingText->text = VideoLabel(since);
    if (rewardedAdButton) rewardedAdButton->SetEnabled(since >= AdRequestHandler::kCooldownSeconds);
}

void GetMoreCoins::OnWatchVideoButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    AdManager::Instance()->ShowRewarded();
}

// With no purpose set, or a balance still below the price, the popup stays open for another try.
void GetMoreCoins::OnRewardedFinished(bool isCompleted) {
    if (!isCompleted) return;
    const CurrencyManager* wallet = CurrencyManager::Instance();
    InputPanel* tiles = GamePlay::Instance()->inputPanel.get();
    if (!tiles) return;
    // The wallet heard the event first, so the video's coins are already in.
    if (purpose == CoinUsePurpose::REVEAL_LETTER && wallet->coinBalance >= wallet->revealLetterCoinPrice) {
        tiles->OnRevealLetterButtonPressed();
        UIExtentions::Deactivate(&object());
    } else if (purpose == CoinUsePurpose::REMOVE_LETTERS &&
               wallet->coinBalance >= wallet->removeExtraLetterCoinPrice) {
        tiles->OnRemoveExtraLetterButtonPressed();
        UIExtentions::Deactivate(&object());
    }
}

void GetMoreCoins::OnOpenShopkButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIController* ui = UIController::Instance();
    UIExtentions::Activate(ui->shopScreen.get());
    UIExtentions::Deactivate(&object());
}

void GetMoreCoins::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIController* ui = UIController::Instance();
    // A shop that is still showing goes away together with the popup.
    if (ui->shopScreen && ui->shopScreen->activeSelf()) UIExtentions::Deactivate(ui->shopScreen.get());
    UIExtentions::Deactivate(&object());
}

void GetMoreCoins::RemapRefs(const ff::RefRemapper& map) {
    map(RewardedAdTimingText);
    map(rewardedAdButton);
}
