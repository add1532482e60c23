/*
 * Closes and reopens the static flag together with the UI event system, with a named routine doing
 * the delayed reopening.
 */
#include "core/InputManager.h"

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    // The answer is read before the gate closes, so the caller that closes it still gets true. A
    // refused call returns false and does not lengthen the running cooldown.
    const bool available = isTouchAvailable;
    if (available && disableOnAvailable) {
        isTouchAvailable = false;
        if (eventSystem) eventSystem->SetEnabled(false);
        RestartCooldown(delay);
    }
    return available;
}

void InputManager::DisableTouch() {
    isTouchAvailable = false;
    if (eventSystem) eventSystem->SetEnabled(false);
}

void InputManager::DisableTouchForDelay(float delay) {
    DisableTouch();
    RestartCooldown(delay);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    if (eventSystem) eventSystem->SetEnabled(true);
}

ff::Routine InputManager::EnableTouchAfterDelay(float delay) {
    co_await ff::WaitForSeconds(delay);
    EnableTouch();
}

void InputManager::RestartCooldown(float delay) {
    // At most one re-open is pending: the gate opens `delay` after the last request.
    StopRoutine("EnableTouchAfterDelay");
    StartRoutine(EnableTouchAfterDelay(delay), "EnableTouchAfterDelay");
}
