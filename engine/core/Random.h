#pragma once

#include <cstdint>

namespace engine {

// The game's main random source. A seed gives the same sequence on every run, on any standard
// library: the bits come from std::mt19937 (whose output the C++ standard fixes) and are mapped to
// ranges here rather than by the library's distributions, which differ between implementations.
// Until InitState is called the source starts from kDefaultSeed. Main thread only.
class Random {
  public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    // Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    // The seed of the last InitState (kDefaultSeed before any): features that keep a sequence
    // of their own seed it from this.
    static uint32_t Seed();

    // A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <=
    // minInclusive. Range(0, 2) is the coin flip: 0 or 1 with equal odds.
    static int Range(int minInclusive, int maxExclusive);

    // A number between the bounds, both included; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);

    // A number in [0, 1], both ends included.
    static float Value();

  private:
    static uint32_t NextBits();
};

}  // namespace engine
