#pragma once

#include "core/LinkGuard.h"

#include <functional>

#include "platform/runtime/Component.h"

// What the back key does while the screen or popup carrying this is the
// topmost one open: what its close control does. Without an action the back
// key does nothing there (a screen the player must answer, or one whose
// only way on is its own button).
class BackKeyAction : public ff::Component {
    FF_COMPONENT(BackKeyAction)

    std::function<void()> action;
};
