/*
 * A xoshiro256** generator whose four state words are filled from one seed by SplitMix. The
 * bounded and unit draws are built on operator(), and NextBelow may consume several outputs.
 */
#include "platform/base/ShuffleRng.h"

namespace ff {

namespace {

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63; 0 would shift by 64, which is undefined.
uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

ShuffleRng::ShuffleRng(uint64_t seed) {
    // SplitMix never yields an all-zero state, which xoshiro cannot leave.
    for (auto& word : _s)
        word = SplitMix(seed);
}

ShuffleRng::result_type ShuffleRng::operator()() {
    const uint64_t result = RotateLeft(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = RotateLeft(_s[3], 45);
    return result;
}

uint64_t ShuffleRng::NextBelow(uint64_t n) {
    if (n == 0) return 0;
    // Multiply-shift with rejection of the few low products that would bias.
    unsigned __int128 m = static_cast<unsigned __int128>((*this)()) * n;
    auto low = static_cast<uint64_t>(m);
    if (low < n) {
        // This is 2^64 mod n. For n = 6 it is 4, so low halves 0 to 3 are redrawn, leaving each
        // result equally likely.
        const uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            m = static_cast<unsigned __int128>((*this)()) * n;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

int ShuffleRng::NextInt(int n) {
    return n <= 0 ? 0 : static_cast<int>(NextBelow(static_cast<uint64_t>(n)));
}

float ShuffleRng::NextUnit() {
    // A float holds 24 bits exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    constexpr uint64_t top = (uint64_t{1} << 24) - 1;
    return static_cast<float>((*this)() >> 40) / static_cast<float>(top);
}

} // namespace ff
