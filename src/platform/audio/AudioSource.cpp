/*
 * Plays sound for an object by asking the current AudioMixer for voices, each tagged with this
 * source as owner. The source keeps only the id of its own clip's voice; one-shot ids are dropped,
 * so those voices are reached only through StopOwner.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Object.h"

namespace ff {

// The voice id is not copied, so a copy starts at 0 and cannot pause or stop the original's clip.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake), _volume(other._volume) {}

// A scene torn down skips OnDisable; nothing may keep playing for a source that is gone.
AudioSource::~AudioSource() { AudioMixer::Current().StopOwner(this); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer::Current().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioMixer& mixer = AudioMixer::Current();
    // Stops just the source's own clip; running one-shots carry on, unlike in Stop.
    mixer.Stop(_voice);
    _voice = mixer.Play({clip, _volume, loop, false, this, object().path()});
}

void AudioSource::Pause() { AudioMixer::Current().Pause(_voice); }
void AudioSource::UnPause() { AudioMixer::Current().Resume(_voice); }

void AudioSource::Stop() {
    AudioMixer::Current().StopOwner(this);
    _voice = 0;
}

bool AudioSource::isPlaying() const { return AudioMixer::Current().IsPlaying(_voice); }
bool AudioSource::isPaused() const { return AudioMixer::Current().IsPaused(_voice); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Volume is fixed here: 0.5 with a scale of 0.5 plays at 0.25.
    AudioMixer::Current().Play({oneShot, _volume * volumeScale, false, true, this, object().path()});
}

} // namespace ff
