/*
 * Plays a clip on trigger exit while the shared flag is set and effects are audible.
 */
#include "rewards/PointerSoundPlay.h"

#include "audio/ProfileManager.h"

void PointerSoundPlay::Start() {
    // A source assigned beforehand is kept.
    if (!_thisAudioSource) _thisAudioSource = GetComponent<ff::AudioSource>();
}

void PointerSoundPlay::OnTriggerExit2D(ff::Object& /*other*/) {
    if (!TestTrigger || !_thisAudioSource || !_thisAudioSource->clip) return;
    if (!ProfileManager::EffectsAudible()) return;
    _thisAudioSource->PlayOneShot(_thisAudioSource->clip);
}
