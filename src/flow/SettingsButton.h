#pragma once

#include "platform/Component.h"

// Opens the settings screen.
class SettingsButton : public ff::Behaviour {
    FF_COMPONENT(SettingsButton)

    void OnSettingsButttonPressed();
};
