#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/RandomSequence.h"

namespace engine {

namespace {

RandomSequence& Main() {
    static RandomSequence sequence(Random::kDefaultSeed);
    return sequence;
}

uint32_t& LastSeed() {
    static uint32_t seed = Random::kDefaultSeed;
    return seed;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    LastSeed() = seed;
    Main().Seed(seed);
}

uint32_t Random::Seed() {
    return LastSeed();
}

uint32_t Random::NextBits() {
    return Main().NextBits();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Main().Range(minInclusive, maxExclusive);
}

float Random::Value() {
    return Main().Value();
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Main().Range(minInclusive, maxInclusive);
}

int RandomSequence::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift with rejection of the few low products that would favour some values
    // (Lemire's method): unbiased, and usually a single draw.
    uint64_t product = static_cast<uint64_t>(NextBits()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextBits()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

float RandomSequence::Value() {
    // 24 bits fit a float exactly, and dividing by the largest of them reaches 1 exactly.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float RandomSequence::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    // Weighted sum rather than min + (max - min) * t: no overflow for wide bounds, and t = 0 and
    // t = 1 give the bounds exactly.
    float r = minInclusive * (1.0f - t) + maxInclusive * t;
    return std::clamp(r, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

}  // namespace engine
