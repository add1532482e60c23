/*
 * Ties the shared switch button to the profile's music event, flag and toggle.
 */
#include "audio/MusicButton.h"

#include "audio/ProfileManager.h"

MusicButton::MusicButton()
    : ProfileSwitchButton(Switch{ProfileManager::OnMusicStatusChangedEvent, &ProfileManager::isMusicEnabled,
                                 &ProfileManager::ToggleMusicStatus}) {}
