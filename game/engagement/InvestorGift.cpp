#include "game/engagement/InvestorGift.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/RandomSequence.h"

int32_t InvestorGift::Amount(int32_t balance, float factor) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    const int64_t room = kMax - std::max<int64_t>(balance, 0);
    if (balance <= 0) return static_cast<int32_t>(std::min<int64_t>(kForNothing, room));
    // The factor as a decimal of seven significant digits: seven places below 1, six from 1 on,
    // so the product is exact in 64 bits (balance < 2^31, scaled factor < 1.5 * 10^7).
    const double f = std::max(0.0, static_cast<double>(factor));
    const int64_t scale = f < 1.0 ? 10'000'000 : 1'000'000;
    const int64_t digits = std::llround(f * static_cast<double>(scale));
    const int64_t gift = static_cast<int64_t>(balance) * digits / scale;  // both >= 0: floor
    return static_cast<int32_t>(std::min(gift, room));
}

int32_t InvestorGift::Draw(int32_t balance, engine::RandomSequence& random) {
    // Nothing is drawn for an empty balance, so the random source moves as the game expects.
    if (balance <= 0) return Amount(balance, 1);
    return Amount(balance, random.Range(0.5f, 1.5f));
}
