/*
 * Plays the wobble once, provided effects are audible and source and clip exist.
 */
#include "rewards/WinAnimarionSounds.h"

#include "audio/ProfileManager.h"

void WinAnimarionSounds::PlayWobbleSound() {
    if (!ProfileManager::EffectsAudible()) return;
    if (Thisaudiosource && WobbleClip) Thisaudiosource->PlayOneShot(WobbleClip);
}
