#pragma once

#include "platform/audio/LinkGuard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ff {

enum class AudioMode { Device, Silent };
// Closing the audio device takes a noticeable while (tens of milliseconds);
// a process about to exit can leave it to the system.
enum class FastExit { No, Yes };

// One play the mixer was asked for.
struct AudioPlayRecord {
    std::string clip;   // the clip's name
    std::string source; // path of the source's object
    bool oneShot = false;
    bool loop = false;
    bool silent = false; // the clip was empty (missing file): nothing was heard
    float volume = 1;
    double time = 0;     // real seconds since start (Time::unscaledTime)
    int64_t frame = 0;
};

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    const void* owner = nullptr; // what Stop(owner) stops
    std::string source;
};

// Plays clips as voices. On the device it drives SDL_mixer: each source's
// own clip on one of a set of reserved channels, one-shots on the rest, so a
// burst of effects never cuts the music. Silent (headless) it keeps the same
// state from the clips' lengths in real time as frames pass, so play, pause,
// loop and end read the same. Either way it logs every play for the tests.
//
// The device opens on a worker thread: opening it (and, on a machine
// without one, giving up) can take a tenth of a second, and the first frame
// must not wait for it. Until the frame that takes it over, the mixer is
// silent and keeps time as above.
class AudioMixer {
public:
    using VoiceId = uint64_t;

    // Replaces the current mixer. A device that cannot be opened leaves it
    // silent, with one line on stderr.
    static AudioMixer& Open(AudioMode mode);
    // The open mixer, else a silent one.
    static AudioMixer& Current();
    // Stops everything and releases the device (unless exiting fast); a
    // later Current() is silent.
    static void Close(FastExit fastExit = FastExit::No);

    // A silent mixer starts opening the device on a worker and moves what
    // sounds over once it is open (see Update); nothing if it has one or is
    // already opening it.
    void StartDevice();

    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMode mode() const { return _device ? AudioMode::Device : AudioMode::Silent; }

    // Called by the host once a frame, on the main thread. Once the worker
    // has opened the device, plays on it from then on: what is still
    // sounding moves over, a source's own clip from its beginning (it started
    // at most a few frames ago), a one-shot not at all (it would come too
    // late). And starts what waited for a long clip to be decoded.
    void Update();
    // Waits for the workers, the device's and the decoding ones, and does
    // what Update does with what they made; the mode it leaves.
    AudioMode WaitForDevice();

    // 0 for no clip. An empty clip gets a voice that has already ended.
    VoiceId Play(VoiceRequest request);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    void StopOwner(const void* owner);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    // Audible now: started, not paused, not ended.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // Playing (or paused) on the device, not just keeping time while silent.
    bool OnDevice(VoiceId voice) const;
    int playingCount() const;

    const std::vector<AudioPlayRecord>& playLog() const { return _log; }
    void ClearPlayLog() { _log.clear(); }

private:
    struct Device;
    struct Voice;
    explicit AudioMixer(std::unique_ptr<Device> device);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    bool Audible(const Voice& v) const;
    void Record(const VoiceRequest& request);
    void Release(FastExit fastExit);
    void TakeDevice(std::unique_ptr<Device> device);
    void StartOnDevice(Voice& v);
    static std::unique_ptr<Device> OpenDevice();
    std::unique_ptr<Device> TakeOpening();

    std::unique_ptr<Device> _device; // null when silent
    struct Opening;
    std::unique_ptr<Opening> _opening; // while the worker has not been heard from
    std::vector<Voice> _voices;
    std::vector<AudioPlayRecord> _log;
};

} // namespace ff
