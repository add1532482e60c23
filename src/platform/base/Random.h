#pragma once

#include "platform/base/LinkGuard.h"

#include <cstdint>
#include <optional>

#include "platform/base/ShuffleRng.h"

namespace ff {

// The game's one random stream. Unseeded it starts from the device's entropy;
// after Seed every number it gives, and every generator it hands out, follows
// from that seed.
class Random {
public:
    // From a (included) toward b (excluded); a when a == b. With b < a the
    // result lies in (b, a].
    static int Range(int a, int b);
    // In [a, b], both ends included.
    static float Range(float a, float b);
    // In [0, 1], both ends included.
    static float Value();

    static void Seed(uint64_t seed);
    // Back to entropy from the device, as at start-up.
    static void SeedFromDevice();
    static std::optional<uint64_t> CurrentSeed();

    // A fresh generator per call: the n-th one after Seed(s) is the same on
    // every run however many numbers were drawn from Range in between.
    static ShuffleRng NewShuffleGenerator();
};

} // namespace ff
