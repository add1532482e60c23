#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <type_traits>

#include "platform/runtime/Time.h"

namespace ff {

namespace {
// SDL_mixer and the codec libraries it pulls in are loaded by the audio
// worker when it opens the device, not by the dynamic linker before main:
// resolving them at start costs more than anything else the game links.
struct MixerLibrary {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
};

MixerLibrary g_mix;

#if FF_LINKED_MEDIA
// The browser build links SDL_mixer in: it has no dynamic loader.
const char* LoadMixer() {
    g_mix = {&::Mix_Init, &::Mix_Quit, &::Mix_OpenAudio, &::Mix_CloseAudio, &::Mix_AllocateChannels,
             &::Mix_ReserveChannels, &::Mix_GroupChannels, &::Mix_GroupAvailable, &::Mix_GroupOldest,
             &::Mix_HaltChannel, &::Mix_FreeChunk, &::Mix_LoadWAV_RW, &::Mix_Playing, &::Mix_Paused,
             &::Mix_Pause, &::Mix_Resume, &::Mix_Volume, &::Mix_PlayChannelTimed};
    return nullptr;
}
#else
// Null when the library or one of its functions is missing; then the game
// is silent, as without a device.
const char* LoadMixer() {
    static std::once_flag once;
    static const char* failure = nullptr;
    std::call_once(once, [] {
        void* handle = dlopen(FF_SDL2_MIXER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure = "cannot load " FF_SDL2_MIXER_SONAME;
            return;
        }
        MixerLibrary mix;
        bool complete = true;
        const auto Load = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
            complete = complete && slot;
        };
        Load(mix.Init, "Mix_Init");
        Load(mix.Quit, "Mix_Quit");
        Load(mix.OpenAudio, "Mix_OpenAudio");
        Load(mix.CloseAudio, "Mix_CloseAudio");
        Load(mix.AllocateChannels, "Mix_AllocateChannels");
        Load(mix.ReserveChannels, "Mix_ReserveChannels");
        Load(mix.GroupChannels, "Mix_GroupChannels");
        Load(mix.GroupAvailable, "Mix_GroupAvailable");
        Load(mix.GroupOldest, "Mix_GroupOldest");
        Load(mix.HaltChannel, "Mix_HaltChannel");
        Load(mix.FreeChunk, "Mix_FreeChunk");
        Load(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
        Load(mix.Playing, "Mix_Playing");
        Load(mix.Paused, "Mix_Paused");
        Load(mix.Pause, "Mix_Pause");
        Load(mix.Resume, "Mix_Resume");
        Load(mix.Volume, "Mix_Volume");
        Load(mix.PlayChannelTimed, "Mix_PlayChannelTimed");
        if (complete)
            g_mix = mix;
        else
            failure = FF_SDL2_MIXER_SONAME " lacks a function the game calls";
    });
    return failure;
}
#endif

// ALSA reports what it met while SDL probes for a device (no card, no
// configuration for "default" …) straight on stderr, several lines before
// SDL says anything. Its messages go through the game instead: dropped, so
// the game's own line is the only one on a machine without sound, or, with
// FF_SOUND_LOG=1, printed as ALSA would have. The handler is set on the same
// library SDL opens (a second dlopen of one soname is the same library), and
// the library is never closed, so the handler stays valid.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

[[maybe_unused]] void AlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    static const bool shown = [] {
        const char* log = std::getenv("FF_SOUND_LOG");
        return log && std::strcmp(log, "1") == 0;
    }();
    if (!shown) return;
    std::fprintf(stderr, "fourfold: sound library: %s:%d:(%s) ", file ? file : "?", line, function ? function : "?");
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
    if (err != 0) std::fprintf(stderr, ": %s", std::strerror(err < 0 ? -err : err));
    std::fputc('\n', stderr);
}

void RouteAlsaMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
#ifndef __EMSCRIPTEN__ // a browser's sound is not ALSA's
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return; // no ALSA, no messages from it
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaMessage);
#endif
    });
}

constexpr int kChannels = 24;
// Channels 0 … kSourceChannels-1 carry sources' own clips (music, loops);
// the rest are the one-shot group.
constexpr int kSourceChannels = 8;
constexpr int kOneShotGroup = 1;
constexpr std::size_t kLogLimit = 10000;
constexpr double kEpsilon = 1e-9;
constexpr double kDecodeAtOnceSeconds = 3;

std::unique_ptr<AudioMixer>& Slot() {
    static std::unique_ptr<AudioMixer> mixer;
    return mixer;
}

AudioMixer::VoiceId g_nextVoice = 0;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// One piece of work on a thread of its own. An SDL thread, not a std::thread:
// SDL keeps per-thread state (its error text) that it frees only when one of
// its own threads ends.
template <class T>
class SdlJob {
public:
    explicit SdlJob(std::function<T()> work) : _work(std::move(work)), _result(_promise.get_future()) {
        _thread = SDL_CreateThread(&SdlJob::Run, "fourfold-audio", this);
        if (!_thread) _promise.set_value(_work()); // no thread to be had: do it here and now
    }
    ~SdlJob() { Join(); }
    SdlJob(const SdlJob&) = delete;
    SdlJob& operator=(const SdlJob&) = delete;

    bool ready() const { return _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    void Wait() const { _result.wait(); }
    // Once only.
    T Take() {
        T value = _result.get();
        Join();
        return value;
    }

private:
    static int Run(void* self) {
        auto* job = static_cast<SdlJob*>(self);
        job->_promise.set_value(job->_work());
        return 0;
    }
    void Join() {
        if (_thread) SDL_WaitThread(_thread, nullptr);
        _thread = nullptr;
    }

    std::function<T()> _work;
    std::promise<T> _promise;
    std::future<T> _result;
    SDL_Thread* _thread = nullptr;
};
} // namespace

struct AudioMixer::Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    const void* owner = nullptr;
    double resumedAt = 0;    // real time of the last start or resume
    double playedBefore = 0; // seconds heard before the last pause
    bool paused = false;
    bool oneShot = false;
    int channel = -1;        // device only
    bool waiting = false;    // device only: its clip is still being decoded
};

// The SDL_mixer side: decoded clips and which voice holds each channel.
struct AudioMixer::Device {
    std::map<std::string, Mix_Chunk*> chunks; // by file; null when it failed to decode
    std::map<std::string, std::unique_ptr<SdlJob<Mix_Chunk*>>> decoding;
    VoiceId owner[kChannels] = {};

    ~Device() {
        g_mix.HaltChannel(-1);
        for (auto& [path, pending] : decoding) chunks.emplace(path, pending->Take());
        for (auto& [path, chunk] : chunks)
            if (chunk) g_mix.FreeChunk(chunk);
    }

    static Mix_Chunk* Decode(const std::string& file) {
        Mix_Chunk* chunk = g_mix.LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!chunk) std::fprintf(stderr, "fourfold: cannot play sound %s: %s\n", file.c_str(), Mix_GetError());
        return chunk;
    }

    // The clip decoded for the device, or null: it is empty, failed, or (then
    // `waiting` is set) still being decoded. A long track is decoded on a
    // worker, as it takes milliseconds that a frame cannot spare; a short
    // effect at once, so it is heard with the tap that asked for it.
    Mix_Chunk* ChunkFor(const AudioClip& clip, bool& waiting) {
        waiting = false;
        if (clip.empty()) return nullptr;
        const std::string key = clip.path().string();
        if (auto it = chunks.find(key); it != chunks.end()) return it->second;
        if (auto it = decoding.find(key); it != decoding.end()) {
            if (!it->second->ready()) {
                waiting = true;
                return nullptr;
            }
            Mix_Chunk* chunk = chunks.emplace(key, it->second->Take()).first->second;
            decoding.erase(it);
            return chunk;
        }
        if (clip.length() > kDecodeAtOnceSeconds) {
            decoding.emplace(key, std::make_unique<SdlJob<Mix_Chunk*>>([key] { return Decode(key); }));
            waiting = true;
            return nullptr;
        }
        return chunks.emplace(key, Decode(key)).first->second;
    }

    int SourceChannel() const {
        for (int ch = 0; ch < kSourceChannels; ++ch)
            if (!g_mix.Playing(ch)) return ch;
        return -1;
    }

    int OneShotChannel() const {
        int ch = g_mix.GroupAvailable(kOneShotGroup);
        if (ch < 0) ch = g_mix.GroupOldest(kOneShotGroup); // the newest sound wins
        return ch;
    }
};

AudioMixer::AudioMixer(std::unique_ptr<Device> device) : _device(std::move(device)) {}

AudioMixer::~AudioMixer() { Release(FastExit::Yes); }

// On the worker thread. It touches SDL's audio side only, and the main
// thread leaves that alone until the device is taken.
std::unique_ptr<AudioMixer::Device> AudioMixer::OpenDevice() {
    if (const char* failure = LoadMixer()) {
        std::fprintf(stderr, "fourfold: no audio device (%s); sounds are silent\n", failure);
        return nullptr;
    }
    RouteAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "fourfold: no audio device (%s); sounds are silent\n", SDL_GetError());
        return nullptr;
    }
    g_mix.Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if (g_mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "fourfold: no audio device (%s); sounds are silent\n", Mix_GetError());
        g_mix.Quit();
        // NOTE: the audio subsystem stays up. Shutting it down joins SDL's
        // device-hotplug thread, a wait of about 100 ms that the process's
        // exit would then sit through; the idle subsystem costs nothing.
        return nullptr;
    }
    g_mix.AllocateChannels(kChannels);
    g_mix.ReserveChannels(kSourceChannels);
    g_mix.GroupChannels(kSourceChannels, kChannels - 1, kOneShotGroup);
    return std::make_unique<Device>();
}

struct AudioMixer::Opening : SdlJob<std::unique_ptr<Device>> {
    using SdlJob::SdlJob;
};

std::unique_ptr<AudioMixer::Device> AudioMixer::TakeOpening() {
    auto device = _opening->Take();
    _opening.reset();
    return device;
}

AudioMixer& AudioMixer::Open(AudioMode mode) {
    Close(FastExit::No);
    Slot().reset(new AudioMixer(nullptr));
    if (mode == AudioMode::Device) Slot()->StartDevice();
    return *Slot();
}

void AudioMixer::StartDevice() {
    if (!_device && !_opening) _opening = std::make_unique<Opening>(OpenDevice);
}

void AudioMixer::Update() {
    if (_opening && _opening->ready()) TakeDevice(TakeOpening());
    if (!_device) return;
    for (Voice& v : _voices)
        if (v.waiting && (v.paused || Audible(v))) StartOnDevice(v);
}

AudioMode AudioMixer::WaitForDevice() {
    if (_opening) TakeDevice(TakeOpening());
    if (_device)
        for (auto& [path, pending] : _device->decoding) pending->Wait();
    Update();
    return mode();
}

void AudioMixer::TakeDevice(std::unique_ptr<Device> device) {
    if (!device) return;
    std::erase_if(_voices, [&](const Voice& v) { return !v.paused && !Audible(v); });
    _device = std::move(device);
    for (Voice& v : _voices)
        if (!v.oneShot) StartOnDevice(v);
}

void AudioMixer::StartOnDevice(Voice& v) {
    Mix_Chunk* chunk = _device->ChunkFor(*v.clip, v.waiting);
    if (!chunk) return;
    const int ch = v.oneShot ? _device->OneShotChannel() : _device->SourceChannel();
    if (ch < 0) return;
    g_mix.HaltChannel(ch);
    g_mix.Volume(ch, MixVolume(v.volume));
    if (g_mix.PlayChannelTimed(ch, chunk, v.loop ? -1 : 0, -1) != ch) return;
    v.channel = ch;
    _device->owner[ch] = v.id;
    if (v.paused) g_mix.Pause(ch);
}

AudioMixer& AudioMixer::Current() {
    if (!Slot()) Slot().reset(new AudioMixer(nullptr));
    return *Slot();
}

void AudioMixer::Close(FastExit fastExit) {
    if (!Slot()) return;
    Slot()->Release(fastExit);
    Slot().reset();
}

void AudioMixer::Release(FastExit fastExit) {
    // A worker still opening the device is waited for: its device must be
    // closed like any other.
    if (_opening) _device = TakeOpening();
    _voices.clear();
    if (!_device) return;
    _device.reset(); // halts the channels and frees the decoded clips
    if (fastExit == FastExit::No) {
        g_mix.CloseAudio();
        g_mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

bool AudioMixer::Audible(const Voice& v) const {
    if (v.paused) return false;
    // A voice waiting for its clip keeps time as a silent one until it starts.
    if (_device && !v.waiting)
        return v.channel >= 0 && _device->owner[v.channel] == v.id && g_mix.Playing(v.channel) && !g_mix.Paused(v.channel);
    const double now = Time::unscaledTime;
    if (v.clip->empty() || now + kEpsilon < v.resumedAt) return false; // the clock restarted: a new run
    return v.loop || v.playedBefore + (now - v.resumedAt) + kEpsilon < v.clip->length();
}

void AudioMixer::Record(const VoiceRequest& r) {
    if (_log.size() >= kLogLimit) _log.erase(_log.begin(), _log.begin() + kLogLimit / 2);
    AudioPlayRecord rec;
    rec.clip = r.clip->name();
    rec.source = r.source;
    rec.oneShot = r.oneShot;
    rec.loop = r.loop;
    rec.silent = r.clip->empty();
    rec.volume = r.volume;
    rec.time = Time::unscaledTime;
    rec.frame = Time::frameCount;
    _log.push_back(std::move(rec));
}

AudioMixer::VoiceId AudioMixer::Play(VoiceRequest request) {
    if (!request.clip) return 0;
    std::erase_if(_voices, [&](const Voice& v) { return !v.paused && !Audible(v); });
    Record(request);
    Voice v;
    v.id = ++g_nextVoice;
    v.clip = std::move(request.clip);
    v.volume = std::clamp(request.volume, 0.0f, 1.0f);
    v.loop = request.loop;
    v.owner = request.owner;
    v.oneShot = request.oneShot;
    v.resumedAt = Time::unscaledTime;
    if (_device) StartOnDevice(v);
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void AudioMixer::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->paused || !Audible(*v)) return;
    v->playedBefore += Time::unscaledTime - v->resumedAt;
    v->paused = true;
    if (_device && v->channel >= 0) g_mix.Pause(v->channel);
}

void AudioMixer::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    v->resumedAt = Time::unscaledTime;
    if (_device && v->channel >= 0 && _device->owner[v->channel] == v->id) g_mix.Resume(v->channel);
}

void AudioMixer::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    if (_device && v->channel >= 0 && _device->owner[v->channel] == v->id) {
        g_mix.HaltChannel(v->channel);
        _device->owner[v->channel] = 0;
    }
    std::erase_if(_voices, [&](const Voice& x) { return x.id == id; });
}

void AudioMixer::StopOwner(const void* owner) {
    if (!owner) return;
    std::vector<VoiceId> ids;
    for (auto& v : _voices)
        if (v.owner == owner) ids.push_back(v.id);
    for (VoiceId id : ids) Stop(id);
}

void AudioMixer::StopAll() {
    if (_device) {
        g_mix.HaltChannel(-1);
        std::fill(std::begin(_device->owner), std::end(_device->owner), 0);
    }
    _voices.clear();
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (_device && v->channel >= 0 && _device->owner[v->channel] == v->id) g_mix.Volume(v->channel, MixVolume(v->volume));
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && Audible(*v);
}

bool AudioMixer::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

bool AudioMixer::OnDevice(VoiceId id) const {
    const Voice* v = Find(id);
    return v && _device && !v->waiting && v->channel >= 0 && _device->owner[v->channel] == v->id;
}

int AudioMixer::playingCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return Audible(v); }));
}

} // namespace ff
