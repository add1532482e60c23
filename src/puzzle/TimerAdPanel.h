#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

// The time notice: how long the player has spent on the level, shown when
// the play clock's limit is crossed. Continuing restarts the clock.
class TimerAdPanel : public ff::Behaviour {
    FF_COMPONENT(TimerAdPanel)

    ff::Ref<ff::Text> TimerText;
    ff::Ref<ff::Text> MessageText;

    static std::string Message(int minute, int second);

    void ContinuePressed();

    void OnEnable() override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
