/*
 * Ties the shared switch button to the profile's sound event, flag and toggle.
 */
#include "audio/SoundButton.h"

#include "audio/ProfileManager.h"

SoundButton::SoundButton()
    : ProfileSwitchButton(Switch{ProfileManager::OnSoundStatusChangedEvent, &ProfileManager::isSoundEnabled,
                                 &ProfileManager::ToggleSoundStatus}) {}
