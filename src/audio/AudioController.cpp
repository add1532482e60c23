#include "audio/AudioController.h"

void AudioController::Play(const std::shared_ptr<const ff::AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip);
}
