#pragma once

#include <cstdint>

namespace engine {
class RandomSequence;
}

// The investor's gift: about the balance, drawn between half and one and a half times it.
class InvestorGift {
  public:
    // What a player with nothing (or a debt) is given.
    static constexpr int32_t kForNothing = 500;

    // The gift for `balance` with the drawn `factor` (0.5 to 1.5): the factor kept to seven
    // significant digits, times the balance, rounded down. A balance of 0 or less gets
    // kForNothing. The gift never takes the balance past the 32-bit limit.
    static int32_t Amount(int32_t balance, float factor);
    // Draws the factor from `random`.
    static int32_t Draw(int32_t balance, engine::RandomSequence& random);
};
