/*
 * Checks clips, sources and the mixer against small sound files that the tests build byte by byte
 * in a temp directory. The fixture opens a silent mixer and points the resource loader at that
 * directory, and scene frames of 1/60 s move playback on, so seconds of sound pass without real
 * waiting. Results are read from the source's state and the mixer's play log. The last tests open
 * the mixer again in device mode, where the driver variable has to be set before Open and
 * WaitForDevice tells which mode was reached.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"

using namespace ff;

namespace {

constexpr double kFrame = 1.0 / 60;

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
void PutU16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}
// Low half first, which gives little-endian again: 8000 is 0x1F40 and is written as 40 1F 00 00.
void PutU32(std::string& s, uint32_t v) {
    PutU16(s, uint16_t(v & 0xFFFF));
    PutU16(s, uint16_t(v >> 16));
}

// A silent 16-bit PCM WAVE file. `claimedBytes` overrides the data size the
// header states (a file cut short).
std::string Wav(double seconds, uint32_t rate = 8000, uint16_t channels = 1,
                std::optional<uint32_t> claimedBytes = std::nullopt) {
    // Rounded to whole samples before multiplying, so a product just under a whole number does not
    // lose one. 0.2 s at 8000 Hz mono is 1600 samples and 3200 bytes.
    const uint32_t bytes = uint32_t(std::lround(seconds * rate)) * channels * 2;
    std::string s = "RIFF";
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header and then the samples.
    PutU32(s, 36 + bytes);
    s += "WAVEfmt ";
    PutU32(s, 16);
    // Format 1 is plain PCM.
    PutU16(s, 1);
    PutU16(s, channels);
    PutU32(s, rate);
    // Bytes per second, then bytes per sample frame: 16000 and 2 for 8000 Hz mono.
    PutU32(s, rate * channels * 2);
    PutU16(s, uint16_t(channels * 2));
    PutU16(s, 16);
    s += "data";
    // Only the stated size changes with claimedBytes; the bytes appended below stay those of the
    // asked duration.
    PutU32(s, claimedBytes.value_or(bytes));
    s.append(bytes, '\0');
    return s;
}

// One Ogg page carrying `packet`, with the given granule position.
std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string s = "OggS";
    s += '\0';
    s += '\0';
    // Eight bytes, lowest first. On the last page the granule position is the stream's total
    // sample count.
    for (int i = 0; i < 8; ++i) s += char((granule >> (8 * i)) & 0xFF);
    s.append(12, '\0'); // serial, sequence, checksum (not checked)
    // One segment, then its size in a single byte. That works only for packets below 255 bytes, as
    // 255 would mean the packet goes on; the two built below are 29 and 20 bytes.
    s += char(1);
    s += char(packet.size());
    return s + packet;
}

// The first and last pages of a Vorbis stream: enough to know its length.
std::string Vorbis(uint32_t rate, uint64_t samples) {
    std::string id;
    id += char(1);
    id += "vorbis";
    PutU32(id, 0);
    id += char(1);
    PutU32(id, rate);
    id.append(13, '\0');
    // The length is the last granule over the rate: 44100 samples at 22050 Hz make 2 s. The second
    // packet is filler that could not be decoded.
    return OggPage(0, id) + OggPage(samples, std::string(20, 'x'));
}

// Saves the loader's root before changing it and puts it back at the end, since the loader is
// shared by the whole process. The destructor's body runs before the members go, so the mixer
// closes while the scene and its sources still exist; the scene then goes before the directory.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : _oldRoot(ResourceLoader::Instance().Root()) {
        // Tests that want a device call Open again with the other mode.
        AudioMixer::Open(AudioMode::Silent);
        ResourceLoader::Instance().SetRoot(dir.path());
        // In frames of 1/60 s these last 12, 60 and 300. The five-second one is there for the
        // decoding test.
        dir.Write("Sounds/click.wav", Wav(0.2));
        dir.Write("Sounds/tune.wav", Wav(1.0));
        dir.Write("Sounds/longTune.wav", Wav(5.0));
    }
    ~AudioTest() override {
        AudioMixer::Close();
        ResourceLoader::Instance().SetRoot(_oldRoot);
    }

    // Rounds to whole frames, so 0.5 s is 30 frames and anything under half a frame runs none.
    void Run(double seconds) {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) scene.Frame(kFrame);
    }
    // Each call makes a new "Audio" parent, and the play log names the source by its path, as in
    // "Audio/Sfx".
    AudioSource* MakeSource(const char* name) {
        Object* o = scene.CreateObject("Audio");
        return o->CreateChild(name)->AddComponent<AudioSource>();
    }

    TempDir dir{"audio"};
    Scene scene;

private:
    std::filesystem::path _oldRoot;
};

TEST_F(AudioTest, OneShotsOverlapAndAreAllRecorded) {
    AudioSource* sfx = MakeSource("Sfx");
    auto click = AudioClip::Load("Sounds/click");
    for (int i = 0; i < 3; ++i) {
        sfx->PlayOneShot(click, 0.5f);
        Run(kFrame);
    }
    // The oldest click is three frames old, 0.05 s of its 0.2 s, so all three still sound. The 12
    // frames below outlast the newest one too.
    EXPECT_EQ(AudioMixer::Current().playingCount(), 3);
    EXPECT_FALSE(sfx->isPlaying()); // one-shots are not the source's own clip
    Run(0.2);
    EXPECT_EQ(AudioMixer::Current().playingCount(), 0);

    const auto& log = AudioMixer::Current().playLog();
    ASSERT_EQ(log.size(), 3u);
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].clip, "Sounds/click");
        EXPECT_EQ(log[i].source, "Audio/Sfx");
        EXPECT_TRUE(log[i].oneShot);
        EXPECT_FALSE(log[i].silent);
        EXPECT_FLOAT_EQ(log[i].volume, 0.5f);
        // One frame runs after each play, so the plays fall on frames 0, 1 and 2.
        EXPECT_EQ(log[i].frame, static_cast<int64_t>(i));
    }
}

TEST_F(AudioTest, OneShotsDoNotCutTheMusic) {
    AudioSource* music = MakeSource("Music");
    music->clip = AudioClip::Load("Sounds/tune");
    // The run below is twice the tune's length, so without looping the music would have ended by
    // itself.
    music->loop = true;
    music->Play();
    AudioSource* sfx = MakeSource("Sfx");
    for (int i = 0; i < 40; ++i) sfx->PlayOneShot(AudioClip::Load("Sounds/click"));
    Run(2);
    EXPECT_TRUE(music->isPlaying());
    // Stopping one source must leave the other's sound alone.
    sfx->Stop();
    EXPECT_TRUE(music->isPlaying());
}

enum class Act { Play, Pause, UnPause, Stop, Run, Disable, Enable };

// One action and the state expected right after it. The seconds matter only to Run, and a step
// that leaves out the last values expects the source not to be paused.
struct Step {
    Act act;
    double seconds = 0;
    bool playing = false;
    bool paused = false;
};

struct StateCase {
    const char* name;
    bool loop;
    bool playOnAwake;
    std::vector<Step> steps;
};

// AudioTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AudioStateTest : public AudioTest, public ::testing::WithParamInterface<StateCase> {};

// The clip is one second long.
TEST_P(AudioStateTest, IsPlayingFollowsTheClip) {
    const StateCase& c = GetParam();
    AudioSource* source = nullptr;
    // Built like the game's scene: set up first, woken afterwards.
    scene.Load([&](Scene& s) {
        source = s.CreateObject("Audio")->CreateChild("Music")->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("Sounds/tune");
        source->loop = c.loop;
        // Has to be set before the scene wakes the source, as waking is what acts on it.
        source->playOnAwake = c.playOnAwake;
    });
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        // Adds the step's index, counted from 0, to a failure, since the steps share the same two
        // checks.
        SCOPED_TRACE("step " + std::to_string(i));
        switch (s.act) {
        case Act::Play: source->Play(); break;
        case Act::Pause: source->Pause(); break;
        case Act::UnPause: source->UnPause(); break;
        case Act::Stop: source->Stop(); break;
        case Act::Run: Run(s.seconds); break;
        case Act::Disable: source->SetEnabled(false); break;
        case Act::Enable: source->SetEnabled(true); break;
        }
        EXPECT_EQ(source->isPlaying(), s.playing);
        EXPECT_EQ(source->isPaused(), s.paused);
    }
}

// The times add up around the one-second clip. PauseHoldsItsPlace plays 0.5 s, ignores 2 s of
// pause, reaches 0.9 s still playing and ends by 1.1 s. PlayAgainRestarts would be at 1.3 s, and
// so over, if the second Play did not begin anew. In PlayOnAwakeStartsWhenEnabled, 0.9 s after
// enabling still plays only because the clip started over. In DisablingStops, a Play while
// disabled is dropped and not kept for later.
INSTANTIATE_TEST_SUITE_P(
    Sources, AudioStateTest,
    ::testing::Values(
        StateCase{"PlaysToTheEndOfTheClip",
                  false,
                  false,
                  {{Act::Play, 0, true}, {Act::Run, 0.5, true}, {Act::Run, 0.6, false}}},
        StateCase{"PauseHoldsItsPlace",
                  false,
                  false,
                  {{Act::Play, 0, true},
                   {Act::Run, 0.5, true},
                   {Act::Pause, 0, false, true},
                   {Act::Run, 2, false, true},
                   {Act::UnPause, 0, true},
                   {Act::Run, 0.4, true},
                   {Act::Run, 0.2, false}}},
        StateCase{"StopEndsAndCannotBeUnpaused",
                  false,
                  false,
                  {{Act::Play, 0, true}, {Act::Stop, 0, false}, {Act::UnPause, 0, false}}},
        StateCase{"PauseAfterTheEndDoesNothing",
                  false,
                  false,
                  {{Act::Play, 0, true}, {Act::Run, 1.5, false}, {Act::Pause, 0, false}, {Act::UnPause, 0, false}}},
        StateCase{"PlayAgainRestarts",
                  false,
                  false,
                  {{Act::Play, 0, true}, {Act::Run, 0.8, true}, {Act::Play, 0, true}, {Act::Run, 0.5, true}}},
        StateCase{"LoopKeepsPlaying", true, false, {{Act::Play, 0, true}, {Act::Run, 5, true}}},
        StateCase{"DisablingStops",
                  true,
                  false,
                  {{Act::Play, 0, true}, {Act::Disable, 0, false}, {Act::Play, 0, false}, {Act::Enable, 0, false}}},
        StateCase{"PlayOnAwakeStartsWhenEnabled",
                  false,
                  true,
                  {{Act::Run, 0.5, true}, {Act::Disable, 0, false}, {Act::Enable, 0, true}, {Act::Run, 0.9, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A clip whose file is missing plays silently; the play is still recorded,
// marked silent, so a test can tell the game asked for it.
TEST_F(AudioTest, MissingClipPlaysSilentlyAndIsRecorded) {
    // Loading a missing file still gives a clip object, an empty one whose error names the path.
    auto missing = AudioClip::Load("Sounds/nothing");
    EXPECT_TRUE(missing->empty());
    EXPECT_NE(missing->error().find("Sounds/nothing"), std::string::npos);

    AudioSource* source = MakeSource("Sfx");
    source->clip = missing;
    // Looping is on to show that it does not make an empty clip count as playing.
    source->loop = true;
    source->Play();
    source->PlayOneShot(missing);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioMixer::Current().playingCount(), 0);
    const auto& log = AudioMixer::Current().playLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "Sounds/nothing");
    EXPECT_TRUE(log[0].silent);
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_TRUE(log[1].oneShot);
}

struct ClipCase {
    const char* name;
    // Path below the root with its extension. Empty bytes mean that no file is written.
    std::string file;
    std::string bytes;
    double length; // 0: an empty clip
};

class ClipLengthTest : public AudioTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipLengthTest, LengthComesFromTheHeader) {
    const ClipCase& c = GetParam();
    // Also keeps the "../f.wav" case from writing outside the temp directory.
    if (!c.bytes.empty()) dir.Write(c.file, c.bytes);
    // Clips are loaded without their extension. Cutting at the last dot keeps the leading ones, so
    // "../f.wav" becomes "../f".
    auto clip = AudioClip::Load(c.file.substr(0, c.file.rfind('.')));
    EXPECT_NEAR(clip->length(), c.length, 1e-6);
    EXPECT_EQ(clip->empty(), c.length == 0);
    // A clip is either empty with an error or has a length and no error.
    EXPECT_EQ(clip->error().empty(), c.length > 0) << clip->error();
}

// WavCutShort states 80000 bytes, 5 s at 16000 bytes a second, but holds 8000, so its length is
// the 0.5 s really there.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipLengthTest,
    ::testing::Values(ClipCase{"MonoWav", "a.wav", Wav(0.5), 0.5},
                      ClipCase{"StereoWav", "b.wav", Wav(1.25, 44100, 2), 1.25},
                      ClipCase{"WavCutShort", "c.wav", Wav(0.5, 8000, 1, 80000), 0.5},
                      ClipCase{"OggVorbis", "d.ogg", Vorbis(22050, 44100), 2.0},
                      ClipCase{"NotASound", "e.wav", "hello, this is text", 0},
                      ClipCase{"OutsideTheRoot", "../f.wav", "", 0},
                      ClipCase{"Missing", "g.wav", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, which differs from setting it to an
        // empty text.
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(AudioTest, DeviceThatCannotOpenFallsBackToSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Capturing starts before Open, so a message from opening is caught as well. Exactly one line
    // is expected.
    testing::internal::CaptureStderr();
    AudioMixer& mixer = AudioMixer::Open(AudioMode::Device);
    EXPECT_EQ(mixer.WaitForDevice(), AudioMode::Silent);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    AudioSource* source = MakeSource("Music");
    source->clip = AudioClip::Load("Sounds/tune");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, DevicePlaysAndStops) {
    // SDL's dummy driver accepts sound without any hardware, so this can run on a machine with no
    // sound card.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer& mixer = AudioMixer::Open(AudioMode::Device);
    if (mixer.WaitForDevice() != AudioMode::Device) GTEST_SKIP() << "no dummy audio driver";
    AudioSource* source = MakeSource("Music");
    source->clip = AudioClip::Load("Sounds/tune");
    source->loop = true;
    source->Play();
    source->PlayOneShot(AudioClip::Load("Sounds/click"));
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Play and PlayOneShot are logged; pausing, resuming and stopping add nothing.
    EXPECT_EQ(mixer.playLog().size(), 2u);
}

// The device opens while the game starts; what began playing before it was
// taken goes on, on the device.
TEST_F(AudioTest, PlayingBeforeTheDeviceIsTakenMovesOverToIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer& mixer = AudioMixer::Open(AudioMode::Device);
    AudioSource* music = MakeSource("Music");
    music->clip = AudioClip::Load("Sounds/tune");
    music->loop = true;
    music->Play();
    AudioSource* paused = MakeSource("Paused");
    paused->clip = AudioClip::Load("Sounds/tune");
    paused->loop = true;
    paused->Play();
    paused->Pause();
    // Both sources were set going above, before this wait, one playing and one paused, and each
    // has to keep its state through the change.
    if (mixer.WaitForDevice() != AudioMode::Device) GTEST_SKIP() << "no dummy audio driver";

    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(paused->isPaused());
    paused->UnPause();
    EXPECT_TRUE(paused->isPlaying());
    EXPECT_EQ(mixer.playingCount(), 2);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

// A long track is decoded on the side; until then it keeps time as if heard.
TEST_F(AudioTest, ALongTrackStartsOnTheDeviceOnceDecoded) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer& mixer = AudioMixer::Open(AudioMode::Device);
    if (mixer.WaitForDevice() != AudioMode::Device) GTEST_SKIP() << "no dummy audio driver";
    // Calls the mixer directly, because OnDevice is asked about what Play returns, which a source
    // does not hand out here.
    const auto shortClip = mixer.Play({AudioClip::Load("Sounds/tune"), 1, true, false, this, "Short"});
    const auto longClip = mixer.Play({AudioClip::Load("Sounds/longTune"), 1, true, false, this, "Long"});
    EXPECT_TRUE(mixer.OnDevice(shortClip)) << "a short clip plays at once";
    // Only playing is checked for the long clip here, as whether its decoding is already done
    // depends on timing.
    EXPECT_TRUE(mixer.IsPlaying(longClip));

    // This second wait also covers decoding that is still under way.
    mixer.WaitForDevice();
    EXPECT_TRUE(mixer.OnDevice(longClip));
    EXPECT_TRUE(mixer.IsPlaying(longClip));
    mixer.Stop(longClip);
    EXPECT_FALSE(mixer.IsPlaying(longClip));
}

} // namespace
