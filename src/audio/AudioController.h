#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"

// Plays the game's sound effects; silent while the sound switch is off.
// The effects themselves arrive with the audio switches.
class AudioController : public Singleton<AudioController> {
    FF_COMPONENT(AudioController)

    void PlayLevelUpSound() {}
};
