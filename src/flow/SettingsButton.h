/*
 * Declares the tap handler through which a button shows the settings.
 */
#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Opens the settings screen.
class SettingsButton : public ff::Behaviour {
    FF_COMPONENT(SettingsButton)

    void OnSettingsButttonPressed();
};
