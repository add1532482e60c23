#pragma once

#include "platform/base/LinkGuard.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace ff {

// A small, fast generator (xoshiro256**) with its own reductions, so a seed
// gives the same numbers with any standard library. Also a
// UniformRandomBitGenerator, but prefer Shuffle/NextInt over std algorithms:
// their distributions differ between libraries.
class ShuffleRng {
public:
    using result_type = uint64_t;

    explicit ShuffleRng(uint64_t seed);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()();

    // Uniform in [0, n); 0 when n <= 0.
    int NextInt(int n);
    // Uniform in [0, n); 0 when n == 0.
    uint64_t NextBelow(uint64_t n);
    // Uniform on [0, 1] with both ends reachable.
    float NextUnit();

    template <class It> void Shuffle(It first, It last) {
        const auto n = static_cast<uint64_t>(std::distance(first, last));
        for (uint64_t i = n; i > 1; --i) {
            using std::swap;
            swap(first[i - 1], first[NextBelow(i)]);
        }
    }

private:
    uint64_t _s[4];
};

} // namespace ff
