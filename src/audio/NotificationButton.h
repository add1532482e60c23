#pragma once

#include "core/LinkGuard.h"

#include "audio/ProfileSwitchButton.h"

// The toggle of the notifications switch.
class NotificationButton : public ProfileSwitchButton {
    FF_COMPONENT(NotificationButton)

public:
    NotificationButton();
};
