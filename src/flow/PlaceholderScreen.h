#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// A screen or popup whose content is still on its way: it shows its title
// and closes through the input gate like every other screen.
class PlaceholderScreen : public ff::Behaviour {
    FF_COMPONENT(PlaceholderScreen)

    void OnCloseButtonPressed();
};
