/*
 * Checks the random numbers behind Random and ShuffleRng: repeatability from a seed, range ends,
 * even spread and extreme spans. Random's state is static and shared by the tests, so each test
 * that uses it first seeds it and then draws; with a fixed seed the statistical checks give the
 * same result on every run. ShuffleRng objects carry their own state, seeded through the
 * constructor or handed out by Random::NewShuffleGenerator.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <numeric>
#include <vector>

namespace ff {
namespace {

class RandomTest : public testing::Test {
protected:
    // The seed outlives a test, so without this a later test in the same process would carry on
    // from this one's fixed sequence.
    void TearDown() override { Random::SeedFromDevice(); }
};

std::vector<int> Draw(int count, int a, int b) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::Range(a, b));
    return out;
}

TEST_F(RandomTest, SameSeedGivesSameNumbers) {
    Random::Seed(2026);
    const auto first = Draw(64, 0, 1000);
    const float firstValue = Random::Value();
    Random::Seed(2026);
    EXPECT_EQ(Draw(64, 0, 1000), first);
    EXPECT_EQ(Random::Value(), firstValue);
    Random::Seed(2027);
    EXPECT_NE(Draw(64, 0, 1000), first);
}

// Saved puzzles and replays depend on these exact numbers, so a change to the
// generator or its reduction must be deliberate. Worked out apart from this
// code: xoshiro256** seeded by four SplitMix64 steps, each draw reduced as
// (x * 100) >> 64.
TEST_F(RandomTest, SeededSequenceIsStable) {
    Random::Seed(12345);
    // The 74 means that the first 64-bit x lies between 0.74 and 0.75 of 2^64, since the reduction
    // keeps the whole part of x * 100 / 2^64.
    EXPECT_EQ(Draw(8, 0, 100), (std::vector<int>{74, 13, 96, 4, 55, 1, 15, 29}));
}

struct IntBoundsCase {
    const char* name;
    // a and b are the arguments as passed, lowest and highest the expected results, both
    // inclusive. Range(10, 7) includes 10 and leaves out 7, giving 8 to 10.
    int a, b, lowest, highest;

    friend void PrintTo(const IntBoundsCase& c, std::ostream* os) { *os << "[" << c.a << ", " << c.b << ")"; }
};

class RandomIntBounds : public testing::TestWithParam<IntBoundsCase> {};

TEST_P(RandomIntBounds, StaysInRangeAndReachesBothEnds) {
    const auto& c = GetParam();
    Random::Seed(7);
    int lo = INT_MAX, hi = INT_MIN;
    // The widest case has ten values, so 4000 draws miss an end with a chance of about 0.9^4000,
    // practically nil.
    for (int v : Draw(4000, c.a, c.b)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.lowest);
    EXPECT_EQ(hi, c.highest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomIntBounds,
    testing::Values(IntBoundsCase{"ZeroToTen", 0, 10, 0, 9}, IntBoundsCase{"AcrossZero", -3, 3, -3, 2},
                    IntBoundsCase{"WidthOne", 5, 6, 5, 5}, IntBoundsCase{"EqualEnds", 4, 4, 4, 4},
                    IntBoundsCase{"Reversed", 10, 7, 8, 10},
                    IntBoundsCase{"TopOfInt", INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1},
                    IntBoundsCase{"BottomOfInt", INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomTest, FullIntSpanNeverOverflows) {
    Random::Seed(11);
    int lo = INT_MAX, hi = INT_MIN;
    // The span is 2^32 - 1, which no int can hold, so computing b - a in int would overflow.
    // INT_MAX is the excluded end.
    for (int v : Draw(10000, INT_MIN, INT_MAX)) {
        ASSERT_NE(v, INT_MAX);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, INT_MIN / 2);
    EXPECT_GT(hi, INT_MAX / 2);
}

struct FloatBoundsCase {
    const char* name;
    float a, b;

    friend void PrintTo(const FloatBoundsCase& c, std::ostream* os) {
        *os << "[" << c.a << ", " << c.b << "]";
    }
};

class RandomFloatBounds : public testing::TestWithParam<FloatBoundsCase> {};

TEST_P(RandomFloatBounds, StaysWithinBothEnds) {
    const float a = GetParam().a, b = GetParam().b;
    Random::Seed(3);
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (int i = 0; i < 4000; ++i) {
        const float v = Random::Range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

// WholeFloatRange has a width of 2 * FLT_MAX, which is infinite in float arithmetic. Narrow has
// ends fewer than a thousand float steps apart, where rounding could push a result past an end.
INSTANTIATE_TEST_SUITE_P(Cases, RandomFloatBounds,
                         testing::Values(FloatBoundsCase{"ZeroToOne", 0.f, 1.f},
                                         FloatBoundsCase{"AcrossZero", -2.5f, 2.5f},
                                         FloatBoundsCase{"EqualEnds", 1.f, 1.f},
                                         FloatBoundsCase{"Reversed", 5.f, -5.f},
                                         FloatBoundsCase{"WholeFloatRange", -FLT_MAX, FLT_MAX},
                                         FloatBoundsCase{"Narrow", 1e-3f, 1.0001e-3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomTest, UnitValueCoversZeroToOneEvenly) {
    Random::Seed(99);
    std::vector<int> buckets(10, 0);
    float lo = 1, hi = 0;
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // A value of exactly 1 is allowed and would give index 10; the min puts it in the last
        // bucket.
        ++buckets[std::min(9, int(v * 10))];
    }
    for (int count : buckets)
        EXPECT_NEAR(count, draws / 10, draws / 100);
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

TEST_F(RandomTest, IntegersAreEvenlySpreadOverAnAwkwardSpan) {
    // With 32 random bits reduced by modulo, the lowest third would come up twice as often.
    Random::Seed(5);
    // Of 2^32 inputs taken modulo 3 * 2^30, the last 2^30 would wrap onto the lowest third. The
    // upper end, INT_MIN + span, is 2^30 and so fits an int.
    constexpr int64_t span = 3LL << 30;
    std::vector<int> thirds(3, 0);
    constexpr int draws = 300000;
    for (int i = 0; i < draws; ++i) {
        const int v = Random::Range(INT_MIN, int(INT_MIN + span));
        // Widened first because v - INT_MIN overflows int for v >= 0. For v = 0 this is 2^31 /
        // 2^30, so index 2.
        ++thirds[(int64_t(v) - INT_MIN) / (1LL << 30)];
    }
    for (int count : thirds)
        EXPECT_NEAR(count, draws / 3, draws / 100);
}

TEST_F(RandomTest, ShuffleGeneratorsFollowFromTheSeedAlone) {
    auto firstOutputs = [](bool drawInBetween) {
        Random::Seed(42);
        std::vector<uint64_t> out;
        for (int i = 0; i < 3; ++i) {
            // Advances the main sequence by ten draws before each generator is made; their outputs
            // must not shift.
            if (drawInBetween) Draw(10, 0, 5);
            out.push_back(Random::NewShuffleGenerator()());
        }
        return out;
    };
    const auto plain = firstOutputs(false);
    EXPECT_EQ(firstOutputs(true), plain);
    EXPECT_NE(plain[0], plain[1]);
    EXPECT_NE(plain[1], plain[2]);
}

TEST_F(RandomTest, UnseededShuffleGeneratorsDiffer) {
    Random::SeedFromDevice();
    EXPECT_FALSE(Random::CurrentSeed());
    EXPECT_NE(Random::NewShuffleGenerator()(), Random::NewShuffleGenerator()());
}

TEST(ShuffleRng, ShuffleIsAPermutationAndSeeded) {
    std::vector<int> items(52);
    std::iota(items.begin(), items.end(), 0);
    auto a = items, b = items;
    ShuffleRng(8).Shuffle(a.begin(), a.end());
    ShuffleRng(8).Shuffle(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // Sorting back to 0 to 51 proves that no item was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);
}

TEST(ShuffleRng, NextIntStaysBelowN) {
    ShuffleRng rng(1);
    for (int n : {1, 2, 3, 7, 1000, INT_MAX}) {
        for (int i = 0; i < 1000; ++i) {
            const int v = rng.NextInt(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    // No value lies in [0, n) when n <= 0; the expected answer is then 0.
    EXPECT_EQ(rng.NextInt(0), 0);
    EXPECT_EQ(rng.NextInt(-5), 0);
}

} // namespace
} // namespace ff
