/*
 * Serves random numbers from one state, built on first use and shared by all callers behind a
 * mutex. Draws advance the shared generator; seeding replaces it and restarts the count of
 * generators handed out. While a seed is set, a new generator depends on the seed and that count
 * alone, so draws do not shift it.
 */
#include "platform/base/Random.h"

#include "platform/base/CaughtError.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

namespace ff {

namespace {

uint64_t DeviceEntropy() {
    try {
        std::random_device device;
        return (uint64_t{device()} << 32) ^ device();
    } catch (...) {
        LogCaught("the device's entropy", "the random sources are seeded from the clock");
        return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               0xA0761D6478BD642Full;
    }
}

uint64_t Mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct RandomState {
    std::mutex mutex;
    ShuffleRng rng{DeviceEntropy()};
    std::optional<uint64_t> seed;
    uint64_t handedOut = 0;
};

RandomState& State() {
    static RandomState state;
    return state;
}

} // namespace

int Random::Range(int a, int b) {
    if (a == b) return a;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int64_t lo = a;
    // Widened to 64 bits because b - a can overflow int. For Range(5, 2) the span is 3, k is 0 to
    // 2, and the result is 5, 4 or 3.
    const int64_t span = b > a ? int64_t(b) - a : int64_t(a) - b;
    const auto k = static_cast<int64_t>(s.rng.NextBelow(static_cast<uint64_t>(span)));
    return static_cast<int>(b > a ? lo + k : lo - k);
}

float Random::Range(float a, float b) {
    float t;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        t = s.rng.NextUnit();
    }
    // std::lerp is exact at both ends and does not overflow for wide spans.
    return std::lerp(a, b, t);
}

float Random::Value() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.rng.NextUnit();
}

void Random::Seed(uint64_t seed) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.rng = ShuffleRng(seed);
    s.seed = seed;
    s.handedOut = 0;
}

void Random::SeedFromDevice() {
    const uint64_t entropy = DeviceEntropy();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.rng = ShuffleRng(entropy);
    s.seed.reset();
    s.handedOut = 0;
}

std::optional<uint64_t> Random::CurrentSeed() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.seed;
}

ShuffleRng Random::NewShuffleGenerator() {
    auto& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.seed) {
        // Without a seed nothing more is needed from the shared state, so the device is read with
        // the lock released.
        lock.unlock();
        return ShuffleRng(DeviceEntropy());
    }
    // The count starts at 1, since Mix(0) is 0 and would leave the seed unchanged in the xor.
    const uint64_t n = ++s.handedOut;
    return ShuffleRng(Mix(*s.seed ^ Mix(n * 0x9E3779B97F4A7C15ull)));
}

} // namespace ff
