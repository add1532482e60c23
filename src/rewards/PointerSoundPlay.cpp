/*
 * Plays its clip when something leaves the trigger area, provided the shared flag is on and a
 * source with a clip exists.
 */
#include "rewards/PointerSoundPlay.h"

void PointerSoundPlay::Start() {
    if (!_thisAudioSource) _thisAudioSource = GetComponent<ff::AudioSource>();
}

void PointerSoundPlay::OnTriggerExit2D(ff::Object& /*other*/) {
    if (!TestTrigger || !_thisAudioSource || !_thisAudioSource->clip) return;
    _thisAudioSource->PlayOneShot(_thisAudioSource->clip);
}
