#pragma once

#include "core/LinkGuard.h"

#include "audio/ProfileSwitchButton.h"

// The toggle of the music switch.
class MusicButton : public ProfileSwitchButton {
    FF_COMPONENT(MusicButton)

public:
    MusicButton();
};
