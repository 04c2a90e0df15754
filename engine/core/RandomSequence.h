#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seeded sequence of random numbers: the same seed gives the same numbers on every run and
// every standard library (std::mt19937's bits, mapped to ranges here). Random is the game's
// main one; a feature that draws on its own clock (the random events' offers) keeps one of its
// own, so its draws do not shift everyone else's.
class RandomSequence {
  public:
    explicit RandomSequence(uint32_t seed) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <=
    // minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // A number between the bounds, both included; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both ends included.
    float Value();
    uint32_t NextBits() { return static_cast<uint32_t>(engine_()); }

  private:
    std::mt19937 engine_;
};

}  // namespace engine
