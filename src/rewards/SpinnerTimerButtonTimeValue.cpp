/*
 * Counts the wheel's cooldown down in unscaled time and sets the label, button and glow from it
 * each frame. Start seeds the count from the seconds SpinnerTimerManager has gathered, and a press
 * runs ResetTimer, which restarts that manager's count along with this one.
 */
#include "rewards/SpinnerTimerButtonTimeValue.h"

#include "localization/LocalizationExtention.h"
#include "platform/runtime/Time.h"
#include "rewards/SpinnerTimerManager.h"

std::string SpinnerTimerButtonTimeValue::Label(float remainingSeconds) {
    // The countdown ends at 1, not 0, so the last time shown is 00:00:01. Written as a negation,
    // the test also treats NaN as ready.
    if (!(remainingSeconds > 1)) return LocalizationExtention::TextForTag("txtSpinNow");
    // Fractions are cut off: 754.9 becomes 754, shown as "00:12:34".
    const int s = int(remainingSeconds);
    const int sec = s % 60, min = s / 60;
    const std::string minutes = (s < 600 ? "0" : "") + std::to_string(min);
    const std::string seconds = (sec <= 9 ? "0" : "") + std::to_string(sec);
    return "00:" + minutes + ":" + seconds;
}

void SpinnerTimerButtonTimeValue::Start() {
    const SpinnerTimerManager* timer = SpinnerTimerManager::GetInstance();
    // Elapsed time is cut to whole seconds: 120.7 leaves 903 - 120 = 783. Without a manager the
    // full 903 run.
    _remainingTime = kFirstCooldownSeconds - float(int(timer ? timer->TimeSinceLastClaimed : 0));
    if (SpinnerButton)
        SpinnerButton->onClick.AddListener([self = ff::Ref<SpinnerTimerButtonTimeValue>(this)] {
            if (SpinnerTimerButtonTimeValue* live = self.get()) live->ResetTimer();
        });
    if (SpinGlow) SpinGlow->SetActive(false);
}

void SpinnerTimerButtonTimeValue::Update() {
    _remainingTime -= float(ff::Time::unscaledDeltaTime);
    const bool ready = !(_remainingTime > 1);
    if (!ready) {
        const int s = int(_remainingTime);
        _sec = s % 60;
        _min = s / 60;
        _minString = (s < 600 ? "0" : "") + std::to_string(_min);
        _secString = (_sec <= 9 ? "0" : "") + std::to_string(_sec);
    }
    if (TimerText) TimerText->text = Label(_remainingTime);
    if (SpinnerButton) SpinnerButton->SetEnabled(ready);
    if (ready && SpinGlow) SpinGlow->SetActive(true);
}

void SpinnerTimerButtonTimeValue::ResetTimer() {
    if (SpinnerTimerManager* timer = SpinnerTimerManager::GetInstance()) timer->ResetTimer();
    _remainingTime = kCooldownSeconds;
    if (SpinGlow) SpinGlow->SetActive(false);
}

void SpinnerTimerButtonTimeValue::RemapRefs(const ff::RefRemapper& map) {
    map(TimerText);
    map(SpinnerButton);
    map(SpinGlow);
}
