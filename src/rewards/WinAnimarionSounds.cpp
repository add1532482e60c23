/*
 * Plays the wobble once per enabling; a missing ProfileManager counts as sound on.
 */
#include "rewards/WinAnimarionSounds.h"

#include "audio/ProfileManager.h"

void WinAnimarionSounds::PlayWobbleSound() {
    ProfileManager* profile = ProfileManager::Instance();
    if (profile && !profile->isSoundEnabled) return;
    if (Thisaudiosource && WobbleClip) Thisaudiosource->PlayOneShot(WobbleClip);
}
