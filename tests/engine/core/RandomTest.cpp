#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

// std::mt19937's output is fixed by the standard and the mapping is our own, so these values hold
// on every standard library; a change here changes every seeded run.
TEST(Random, PinnedSequenceForTheDefaultSeed) {
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(Random::Range(0, 10), 8);  // first mt19937 output 3499211612
    Random::InitState(Random::kDefaultSeed);
    EXPECT_FLOAT_EQ(Random::Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
}

TEST(Random, IntRangeExcludesTheUpperBoundAndReachesEveryValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    std::set<int> coin;
    for (int i = 0; i < 200; ++i) coin.insert(Random::Range(0, 2));
    EXPECT_EQ(coin, (std::set<int>{0, 1}));
}

TEST(Random, IntRangeWithoutRoomGivesTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 4), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
}

// The widest range: its span, 2^32 - 1, does not fit in an int. The first draw follows from the
// default seed's first output, and the draws reach far into both signs.
TEST(Random, IntRangeSpanningAllIntsMapsTheFullSpan) {
    Random::InitState(Random::kDefaultSeed);
    // 3499211612 * (2^32 - 1) / 2^32, rounded down, is 3499211611.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), static_cast<int>(INT_MIN + 3499211611LL));
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, INT_MIN / 4 * 3);
    EXPECT_GT(highest, INT_MAX / 4 * 3);
}

TEST(Random, FloatRangeStaysWithinItsBounds) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        float w = Random::Range(3.0f, -2.0f);  // bounds in either order
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// Seeds whose first draw has all 24 used bits set or clear: both bounds are really reachable.
constexpr uint32_t kSeedDrawingAllOnes = 14784396u;
constexpr uint32_t kSeedDrawingAllZeros = 68341133u;

TEST(Random, BothBoundsAreIncluded) {
    Random::InitState(kSeedDrawingAllOnes);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::InitState(kSeedDrawingAllOnes);
    EXPECT_EQ(Random::Range(-2.0f, 3.0f), 3.0f);
    Random::InitState(kSeedDrawingAllZeros);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(kSeedDrawingAllZeros);
    EXPECT_EQ(Random::Range(-2.0f, 3.0f), -2.0f);
}

}  // namespace
