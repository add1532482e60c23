#include "rewards/ThreeHoursGiftObject.h"

#include <algorithm>
#include <cmath>

#include "core/InputManager.h"
#include "localization/LocalizationExtention.h"
#include "platform/runtime/Time.h"
#include "rewards/CoinFlyController.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "services/AnalyticsEventsManager.h"

namespace {
std::string TwoDigits(int n) {
    // 7 becomes "07" and 10 stays "10".
    return (n <= 9 ? "0" : "") + std::to_string(n);
}
} // namespace

std::string ThreeHoursGiftObject::Label(int hours, int minutes, int seconds) {
    return "0" + std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void ThreeHoursGiftObject::Start() {
    // Nothing shows or takes a tap until StartTimer has a reading; it switches GiftObject on as
    // its last step.
    if (GiftButton) GiftButton->interactable = false;
    if (GiftObject) GiftObject->SetActive(false);
    if (GlowObject) GlowObject->SetActive(false);
    StartRoutine(StartTimer(), "StartTimer");
}

void ThreeHoursGiftObject::OnApplicationPause(bool paused) {
    // Update only adds up frame times, so the count is read afresh from the manager after a pause.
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
        _torunUpdate = true;
        ShowRemaining(gift->RemainingTimeInSecs);
    }
    if (GiftObject) GiftObject->SetActive(true);
}

void ThreeHoursGiftObject::ShowClaimable() {
    LocalizationExtention::SetLocalizedTextForTag(TimerText.get(), "txtClaim");
    _remainingSecsString.clear(); // the next countdown writes its label afresh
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

// The label reads the manager's own count each frame, so it counts real
// seconds and says Claim in the very frame the gift becomes ready.
void ThreeHoursGiftObject::Update() {
    if (!_torunUpdate) return;
    if (ThreeHoursGiftManager::Is3HoursGiftReady) {
        ShowClaimable();
        return;
    }
    if (const ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance())
        ShowRemaining(gift->RemainingTimeInSecs);
}

void ThreeHoursGiftObject::ShowRemaining(double seconds) {
    // A second is shown until it has wholly passed: 00:00:01 in the last
    // one, never 00:00:00 on a gift still waiting.
    const int s = std::max(0, int(std::ceil(seconds - 1e-6)));
    const int hour = s / 3600, min = (s % 3600) / 60, secs = s % 60;
    if (hour == _remainingHour && min == _remainingMin && secs == _remainingSecs && !_remainingSecsString.empty())
        return;
    _remainingHour = hour;
    _remainingMin = min;
    _remainingSecs = secs;
    RefreshLabel();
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
    if (const ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance())
        ShowRemaining(gift->RemainingTimeInSecs);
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
