#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/UiInputDispatcher.h"

// The global input gate. Every button handler and the back key ask it first:
// the first request passes and shuts off all UI input for a short cooldown,
// so a double tap or a tap during a screen transition does nothing.
class InputManager : public Singleton<InputManager> {
    FF_COMPONENT(InputManager)

    static inline bool isTouchAvailable = true;
    ff::Ref<ff::UiInputDispatcher> eventSystem;

    bool canInput(float delay = 0.25f, bool disableOnAvailable = true);
    void DisableTouch();
    void DisableTouchForDelay(float delay);
    void EnableTouch();
    ff::Routine EnableTouchAfterDelay(float delay);

    void RemapRefs(const ff::RefRemapper& map) override { map(eventSystem); }

private:
    void RestartCooldown(float delay);
};
