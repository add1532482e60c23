#pragma once

#include "platform/audio/LinkGuard.h"

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"

namespace ff {

// Plays a clip from an object through the current AudioMixer: its own clip
// (Play/Pause/UnPause/Stop, one at a time) and any number of overlapping
// one-shots. A source plays only while enabled on an active object; switching
// it off stops everything it plays, as does Stop.
class AudioSource : public Behaviour {
    FF_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;       // read by Play
    bool playOnAwake = false; // plays the clip each time the source is enabled

    float volume() const { return _volume; }
    // 0…1; reaches the clip already playing (one-shots keep theirs).
    void SetVolume(float volume);

    // Starts the clip from the beginning, replacing what it played before.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // The source's own clip is audible: false while paused and once a
    // non-looping clip has ended. One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1;
    uint64_t _voice = 0;
};

} // namespace ff
