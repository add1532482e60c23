// Synthesises the game's sound effects and its background music into WAV
// files, so no recording ever has to be committed. They are written in the
// mixer's own format (44.1 kHz, 16-bit, stereo: the same signal on both
// sides), so the game loads them without converting a sample.
//
//   sound_synth OUT_DIR
//
// Everything is soft on purpose: sine voices with a touch of harmonics, slow
// attacks on the pads, no hard edges. Each sound is normalised to a fixed
// peak well under full scale, so none of them can clip.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// A table-driven sine: the music alone needs tens of millions of samples, and
// std::sin for each would make the build wait.
class SineTable {
public:
    SineTable() {
        for (std::size_t i = 0; i <= kSize; ++i) _table[i] = float(std::sin(2 * kPi * double(i) / kSize));
    }
    float operator()(double phase) const { // phase in turns
        const double turns = phase - std::floor(phase);
        const double at = turns * kSize;
        const auto i = std::size_t(at);
        const float frac = float(at - double(i));
        return _table[i] + (_table[i + 1] - _table[i]) * frac;
    }

private:
    static constexpr std::size_t kSize = 4096;
    std::array<float, kSize + 1> _table{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Tone {
    double start = 0;       // seconds
    double length = 0.2;    // seconds until the release begins
    double hz = 440;
    double hzEnd = 0;       // glides to this (0: no glide)
    double gain = 0.5;
    double attack = 0.005;
    double release = 0.15;
    double decay = 0;       // exponential decay rate while held (plucks)
    std::array<float, 4> harmonics{1, 0, 0, 0};
    double detune = 0;      // a second voice this far off (ratio), for width
};

// Adds a tone into `out`. With `wrap`, samples past the end come round to the
// start, so a looping track has no seam where its tails are cut.
void AddTone(Buffer& out, const Tone& t, bool wrap = false) {
    const auto first = long(std::lround(t.start * kRate));
    const auto total = long(std::ceil((t.length + t.release) * kRate));
    const auto size = long(out.size());
    double phase[2] = {0, 0};
    for (long n = 0; n < total; ++n) {
        long at = first + n;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const double time = double(n) / kRate;
        double env = std::min(1.0, time / t.attack);
        if (t.decay > 0) env *= std::exp(-t.decay * time);
        if (time > t.length) env *= std::max(0.0, 1.0 - (time - t.length) / t.release);
        const double progress = std::min(1.0, time / (t.length + t.release));
        const double hz = t.hzEnd > 0 ? t.hz * std::pow(t.hzEnd / t.hz, progress) : t.hz;
        double sample = 0;
        for (int voice = 0; voice < (t.detune > 0 ? 2 : 1); ++voice) {
            const double vhz = hz * (voice ? 1 + t.detune : 1);
            for (std::size_t h = 0; h < t.harmonics.size(); ++h)
                if (t.harmonics[h] != 0) sample += t.harmonics[h] * Sine()(phase[voice] * double(h + 1));
            phase[voice] += vhz / kRate;
        }
        out[std::size_t(at)] += float(sample * env * t.gain / (t.detune > 0 ? 2 : 1));
    }
}

// A little deterministic noise for the whoosh; the same file every build.
float Noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return float(int32_t(state)) / 2147483648.0f;
}

// A one-pole low-pass; `cutoff` may move along the buffer. It starts from the
// last sample, so a looping track is filtered as if it had just come round.
void LowPass(Buffer& b, const std::function<double(double)>& cutoffAt) {
    float y = b.empty() ? 0 : b.back();
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double a = 1 - std::exp(-2 * kPi * cutoffAt(double(i) / double(b.size())) / kRate);
        y += float(a) * (b[i] - y);
        b[i] = y;
    }
}

// A feedback echo around the loop: run twice so the tail of the second pass
// feeds the start, as it will when the track repeats.
void LoopEcho(Buffer& b, double delaySeconds, float feedback, float mix) {
    const std::size_t delay = std::size_t(delaySeconds * kRate);
    const Buffer dry = b;
    Buffer wet(b.size(), 0);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < b.size(); ++i) {
            const std::size_t from = (i + b.size() - delay % b.size()) % b.size();
            wet[i] = dry[from] * 0.6f + wet[from] * feedback;
        }
    LowPass(wet, [](double) { return 2500.0; });
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = dry[i] + wet[i] * mix;
}

void Normalise(Buffer& b, float peak) {
    float max = 0;
    for (float s : b) max = std::max(max, std::abs(s));
    if (max <= 0) return;
    for (float& s : b) s *= peak / max;
}

// Short fades at both ends, so no effect starts or stops with a click.
void Fade(Buffer& b, double inSeconds = 0.002, double outSeconds = 0.02) {
    const auto in = std::min(b.size(), std::size_t(inSeconds * kRate));
    const auto out = std::min(b.size(), std::size_t(outSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

Buffer Silence(double seconds) { return Buffer(std::size_t(seconds * kRate), 0); }

Tone Pluck(double start, int midi, double gain, double length = 0.25) {
    Tone t;
    t.start = start;
    t.hz = NoteHz(midi);
    t.length = length;
    t.gain = gain;
    t.attack = 0.004;
    t.decay = 7;
    t.release = 0.12;
    t.harmonics = {1, 0.35f, 0.12f, 0.04f};
    return t;
}

Tone Bell(double start, int midi, double gain, double length = 0.35) {
    Tone t = Pluck(start, midi, gain, length);
    t.decay = 5;
    t.harmonics = {1, 0, 0.25f, 0.1f};
    t.detune = 0.003;
    return t;
}

// --- the nine effects ------------------------------------------------------

Buffer ButtonPress() {
    Buffer b = Silence(0.09);
    Tone t = Pluck(0, 84, 0.6, 0.03);
    t.hzEnd = NoteHz(79);
    t.decay = 30;
    t.release = 0.05;
    AddTone(b, t);
    return b;
}

Buffer Input() {
    Buffer b = Silence(0.12);
    Tone t = Pluck(0, 76, 0.6, 0.05);
    t.hzEnd = NoteHz(81);
    t.decay = 22;
    AddTone(b, t);
    return b;
}

Buffer InputRevert() {
    Buffer b = Silence(0.12);
    Tone t = Pluck(0, 79, 0.6, 0.05);
    t.hzEnd = NoteHz(72);
    t.decay = 22;
    AddTone(b, t);
    return b;
}

Buffer Wrong() {
    Buffer b = Silence(0.5);
    for (auto [start, midi] : {std::pair{0.0, 57}, {0.16, 53}}) {
        Tone t = Pluck(start, midi, 0.5, 0.14);
        t.decay = 5;
        t.harmonics = {1, 0.5f, 0.3f, 0.15f}; // a little reedier, but still round
        t.hzEnd = NoteHz(midi) * 0.97;
        AddTone(b, t);
    }
    LowPass(b, [](double) { return 1800.0; });
    return b;
}

Buffer LevelUp() {
    Buffer b = Silence(0.9);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddTone(b, Bell(i * 0.085, notes[i], 0.45, i == 3 ? 0.45 : 0.18));
    return b;
}

Buffer LevelComplete() {
    Buffer b = Silence(1.8);
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) AddTone(b, Bell(i * 0.11, run[i], 0.4, 0.2));
    for (int midi : {72, 76, 79, 84}) {
        Tone chord = Bell(0.46, midi, 0.3, 0.9);
        chord.decay = 2.2;
        chord.release = 0.4;
        AddTone(b, chord);
    }
    return b;
}

Buffer CoinReward() {
    Buffer b = Silence(0.5);
    AddTone(b, Bell(0, 83, 0.45, 0.07));
    AddTone(b, Bell(0.07, 88, 0.5, 0.3));
    return b;
}

Buffer RevealLetter() {
    Buffer b = Silence(0.7);
    const int sparkle[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i) AddTone(b, Bell(i * 0.06, sparkle[i], 0.3, 0.12));
    Tone shimmer = Bell(0.3, 91, 0.2, 0.25);
    shimmer.detune = 0.006;
    AddTone(b, shimmer);
    return b;
}

Buffer RemoveLetter() {
    Buffer b = Silence(0.5);
    uint32_t seed = 12345;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double x = double(i) / double(b.size());
        const double env = std::sin(kPi * std::pow(x, 0.6)); // swells, then dies away
        b[i] = float(Noise(seed) * env * 0.5);
    }
    LowPass(b, [](double x) { return 3000.0 * (1 - x) + 300.0; }); // a falling whoosh
    LowPass(b, [](double x) { return 3000.0 * (1 - x) + 300.0; });
    Tone tail = Pluck(0.18, 67, 0.25, 0.1);
    tail.hzEnd = NoteHz(60);
    AddTone(b, tail);
    return b;
}

// The prize wheel's tick: a short, dry click of wood on a peg, quiet enough
// to repeat a dozen times a second without tiring.
Buffer Tick() {
    Buffer b = Silence(0.04);
    uint32_t seed = 777;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        b[i] = float(Noise(seed) * std::exp(-t * 260) * 0.6);
    }
    LowPass(b, [](double) { return 2600.0; });
    Tone knock = Pluck(0, 91, 0.5, 0.015);
    knock.decay = 120;
    knock.release = 0.01;
    AddTone(b, knock);
    return b;
}

// --- the music -------------------------------------------------------------

// Sixteen bars at 96 beats a minute (40 s), two bars a chord: a slow pad, a
// soft bass and a plucked arpeggio that leaves gaps, with a light echo. The
// last chord leads back to the first, so the loop does not announce itself.
Buffer Music() {
    constexpr double kBeat = 60.0 / 96;
    constexpr int kBars = 16;
    Buffer b = Silence(kBars * 4 * kBeat);
    struct Chord {
        int root;
        std::array<int, 4> pad;
    };
    // C, Am, F, G, C, Em, F, Gsus → G
    const Chord chords[] = {
        {48, {60, 64, 67, 72}}, {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {43, {59, 62, 67, 71}},
        {48, {60, 64, 67, 72}}, {40, {59, 64, 67, 71}}, {41, {57, 60, 65, 69}}, {43, {62, 65, 67, 71}},
    };
    // Eighth-note steps of the arpeggio over two bars; -1 rests.
    const int pattern[16] = {0, 2, 1, 3, -1, 2, 1, -1, 0, 2, 3, -1, 1, 2, -1, -1};
    uint32_t seed = 2024;
    for (int c = 0; c < 8; ++c) {
        const Chord& chord = chords[c];
        const double at = c * 8 * kBeat;
        for (std::size_t i = 0; i < chord.pad.size(); ++i) {
            Tone pad;
            pad.start = at;
            pad.hz = NoteHz(chord.pad[i]);
            pad.length = 8 * kBeat - 0.6;
            pad.attack = 1.2;
            pad.release = 2.0; // overlaps the next chord, and wraps at the end
            pad.gain = 0.09;
            pad.harmonics = {1, 0.18f, 0.05f, 0};
            pad.detune = 0.0025 + 0.001 * double(i);
            AddTone(b, pad, true);
        }
        for (int half = 0; half < 4; ++half) {
            Tone bass = Pluck(at + half * 2 * kBeat, chord.root, 0.22, 1.4 * kBeat);
            bass.decay = 1.5;
            bass.attack = 0.02;
            bass.harmonics = {1, 0.25f, 0, 0};
            AddTone(b, bass, true);
        }
        for (int step = 0; step < 16; ++step) {
            if (pattern[step] < 0) continue;
            // Every other chord the arpeggio rises an octave at times, for some air.
            const int lift = (c % 2 == 1 && step >= 8 && Noise(seed) > 0.2f) ? 12 : 0;
            const double gain = 0.12 + 0.03 * double(Noise(seed));
            AddTone(b, Pluck(at + step * kBeat / 2, chord.pad[std::size_t(pattern[step])] + 12 + lift, gain, 0.3),
                    true);
        }
    }
    LowPass(b, [](double) { return 5000.0; });
    LoopEcho(b, 0.75 * kBeat, 0.35f, 0.35f);
    return b;
}

// --- output ----------------------------------------------------------------

void PutU16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(bytes, 2);
}

void PutU32(std::ofstream& out, uint32_t v) {
    PutU16(out, uint16_t(v & 0xFFFF));
    PutU16(out, uint16_t(v >> 16));
}

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    constexpr uint16_t kChannels = 2;
    const auto bytes = uint32_t(b.size() * 2 * kChannels);
    out.write("RIFF", 4);
    PutU32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, kChannels);
    PutU32(out, kRate);
    PutU32(out, kRate * 2 * kChannels); // bytes a second
    PutU16(out, 2 * kChannels);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, bytes);
    std::vector<char> pcm;
    pcm.reserve(bytes);
    for (float sample : b) {
        const auto s = int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        for (uint16_t c = 0; c < kChannels; ++c) {
            pcm.push_back(char(s & 0xFF));
            pcm.push_back(char((s >> 8) & 0xFF));
        }
    }
    out.write(pcm.data(), std::streamsize(pcm.size()));
    return bool(out);
}

} // namespace

// Writes OUT_DIR/NAME.wav for each NAME the build asks for (the game's list
// of sounds); a name without a sound here, or a sound here the list lacks,
// fails the build, so the list and these sounds stay one set.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sound_synth OUT_DIR NAME...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Effects peak at -4 dBFS, the music lower still, under the effects.
    const struct {
        const char* name;
        Buffer (*make)();
        float peak;
    } sounds[] = {
        {"btnPress", ButtonPress, 0.55f},        {"levelup", LevelUp, 0.6f},
        {"wrong", Wrong, 0.55f},                 {"input", Input, 0.5f},
        {"inputRevert", InputRevert, 0.5f},      {"levelComplete", LevelComplete, 0.6f},
        {"coinReward", CoinReward, 0.55f},       {"revealLetter", RevealLetter, 0.55f},
        {"removeLetter", RemoveLetter, 0.5f},    {"bgMusic", Music, 0.45f},
        {"tick", Tick, 0.4f},
    };
    const std::vector<std::string> asked(argv + 2, argv + argc);
    for (const auto& sound : sounds)
        if (std::find(asked.begin(), asked.end(), sound.name) == asked.end()) {
            std::fprintf(stderr, "sound_synth: the sound \"%s\" is not in the game's list of sounds\n", sound.name);
            return 1;
        }
    for (const std::string& name : asked) {
        const auto* sound = std::find_if(std::begin(sounds), std::end(sounds), [&](const auto& s) { return name == s.name; });
        if (sound == std::end(sounds)) {
            std::fprintf(stderr, "sound_synth: no sound is made for \"%s\"\n", name.c_str());
            return 1;
        }
        Buffer b = sound->make();
        Normalise(b, sound->peak);
        if (name != "bgMusic") Fade(b);
        const auto file = dir / (name + ".wav");
        if (!WriteWav(file, b)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
