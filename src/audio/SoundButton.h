#pragma once

#include "core/LinkGuard.h"

#include "audio/ProfileSwitchButton.h"

// The toggle of the sound switch.
class SoundButton : public ProfileSwitchButton {
    FF_COMPONENT(SoundButton)

public:
    SoundButton();
};
