/*
 * Checks the size of the investor's gift. A table of cases fixes the arithmetic of Amount for a
 * given factor, and two further tests run Draw, which picks the factor from a seeded sequence, so
 * the results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/RandomSequence.h"
#include "game/engagement/InvestorGift.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct GiftCase {
    const char* name;
    int32_t balance;
    float factor;
    int32_t gift;
};

void PrintTo(const GiftCase& c, std::ostream* os) {
    *os << c.name;
}

class InvestorGiftCases : public ::testing::TestWithParam<GiftCase> {};

// The product is rounded down, so 1000 at 0.7659 gives 765, and then capped at the room left below
// the 32-bit limit: a balance 100 short of it gets 100. A balance of 0 or less gets a flat 500
// whatever the factor.
TEST_P(InvestorGiftCases, IsTheFlooredProductCappedAtTheLimit) {
    const GiftCase& c = GetParam();
    EXPECT_EQ(InvestorGift::Amount(c.balance, c.factor), c.gift);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, InvestorGiftCases,
    ::testing::Values(GiftCase{"Balance1000AtTheLowestFactor", 1000, 0.5f, 500},
                      GiftCase{"Balance1000AtTheHighestFactor", 1000, 1.5f, 1500},
                      GiftCase{"Balance1000InBetweenIsFloored", 1000, 0.7659f, 765},
                      GiftCase{"Balance1BelowOneGivesNothing", 1, 0.99f, 0},
                      GiftCase{"Balance1FromOneOnGivesOne", 1, 1.4f, 1},
                      GiftCase{"Balance0GivesFiveHundred", 0, 1.2f, 500},
                      GiftCase{"ADebtGivesFiveHundredNotLess", -250, 1.2f, 500},
                      // The factor counts with seven significant digits: 1.2345678 is 1.234568.
                      GiftCase{"SevenSignificantDigits", 1'000'000, 1.2345678f, 1'234'568},
                      GiftCase{"NearTheLimitTheGiftFillsUpToIt", kMax - 100, 1.5f, 100},
                      GiftCase{"AtTheLimitNothingIsLeft", kMax, 0.5f, 0},
                      GiftCase{"ALargeBalanceStaysExact", 1'400'000'000, 0.5f, 700'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InvestorGift, DrawnGiftsOfABalanceOf1000LieBetween500And1500AndReachBothHalves) {
    engine::RandomSequence random(7);
    int below = 0, above = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t gift = InvestorGift::Draw(1000, random);
        ASSERT_GE(gift, 500);
        ASSERT_LE(gift, 1500);
        (gift < 1000 ? below : above)++;
    }
    // A balance of 1000 splits the gifts at factor 1. An even spread puts about 1000 of the 2000
    // draws on each side, so 800 leaves room for chance.
    EXPECT_GT(below, 800);
    EXPECT_GT(above, 800);
}

TEST(InvestorGift, AnEmptyBalanceDrawsNothing) {
    // Two sequences with the same seed: if Draw had consumed a number from the first, their next
    // bits would differ.
    engine::RandomSequence random(7), untouched(7);
    EXPECT_EQ(InvestorGift::Draw(0, random), 500);
    EXPECT_EQ(random.NextBits(), untouched.NextBits()) << "the sequence did not move";
}

}  // namespace
