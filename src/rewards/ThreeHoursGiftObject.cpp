#include "rewards/ThreeHoursGiftObject.h"

#include "core/InputManager.h"
#include "localization/LocalizationExtention.h"
#include "platform/runtime/Time.h"
#include "rewards/CoinFlyController.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "services/AnalyticsEventsManager.h"

namespace {
std::string TwoDigits(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}
} // namespace

std::string ThreeHoursGiftObject::Label(int hours, int minutes, int seconds) {
    return "0" + std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void ThreeHoursGiftObject::Start() {
    if (GiftButton) GiftButton->interactable = false;
    if (GiftObject) GiftObject->SetActive(false);
    if (GlowObject) GlowObject->SetActive(false);
    StartRoutine(StartTimer(), "StartTimer");
}

void ThreeHoursGiftObject::OnApplicationPause(bool paused) {
    if (!paused) StartRoutine(StartTimer(), "StartTimer");
}

ff::Routine ThreeHoursGiftObject::StartTimer() {
    while (!ThreeHoursGiftManager::TimeCalculated)
        co_await ff::NextFrame();
    if (ThreeHoursGiftManager::Is3HoursGiftReady) {
        ShowClaimable();
    } else if (const ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance()) {
        // A gift that was ready may count again after a return (a clock set
        // back): the button and its glow go with the countdown.
        if (GiftButton) GiftButton->interactable = false;
        if (GlowObject) GlowObject->SetActive(false);
        const int s = int(gift->RemainingTimeInSecs);
        _remainingHour = s / 3600;
        _remainingMin = (s % 3600) / 60;
        _remainingSecs = (s % 3600) % 60;
        _torunUpdate = true;
        RefreshLabel();
    }
    if (GiftObject) GiftObject->SetActive(true);
}

void ThreeHoursGiftObject::ShowClaimable() {
    LocalizationExtention::SetLocalizedTextForTag(TimerText.get(), "txtClaim");
    _torunUpdate = false;
    if (GiftButton) GiftButton->interactable = true;
    if (GlowObject) GlowObject->SetActive(true);
}

void ThreeHoursGiftObject::RefreshLabel() {
    _remainingHourString = "0" + std::to_string(_remainingHour);
    _remainingMinString = TwoDigits(_remainingMin);
    _remainingSecsString = TwoDigits(_remainingSecs);
    if (TimerText)
        TimerText->text = _remainingHourString + ":" + _remainingMinString + ":" + _remainingSecsString;
}

void ThreeHoursGiftObject::Update() {
    if (!_torunUpdate) return;
    secondCount += float(ff::Time::deltaTime);
    if (secondCount < 1) return;
    _remainingSecs -= int(secondCount);
    secondCount = 0;
    if (_remainingSecs < 0) {
        _remainingSecs = 59;
        _remainingMin -= 1;
        if (_remainingMin < 0) {
            _remainingMin = 59;
            _remainingHour -= 1;
            if (_remainingHour < 0) ShowClaimable();
        }
    }
    if (_torunUpdate) RefreshLabel();
}

void ThreeHoursGiftObject::GiftClaim() {
    // The button is only interactable when claimable, but the manager decides:
    // a second tap before the button greys out must not pay again.
    if (!ThreeHoursGiftManager::Is3HoursGiftReady) return;
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (CoinFlyController* flight = CoinFlyController::GetInstance())
        flight->FlyRubies(GiftButton ? &GiftButton->object() : &object(), kGiftCoins, 0);
    if (ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance()) gift->ThreeHoursRewardClaimed();
    _torunUpdate = true;
    _remainingHour = 3;
    _remainingMin = 0;
    _remainingSecs = 0;
    if (GiftButton) GiftButton->interactable = false;
    if (GlowObject) GlowObject->SetActive(false);
    AnalyticsEventsManager::ThreeHoursGiftClaimed();
}

void ThreeHoursGiftObject::RemapRefs(const ff::RefRemapper& map) {
    map(TimerText);
    map(GiftObject);
    map(GiftButton);
    map(GlowObject);
}
