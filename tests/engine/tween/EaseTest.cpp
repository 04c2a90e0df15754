/*
 * Checks the easing curves by value: exact ends and clamping for every ease, sampled points from a
 * table for many of them, and the shape of Flash in small steps. The table feeds a parameterised
 * test, so a wrong point fails under its own case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"
#include "tests/engine/tween/EveryEase.h"

using engine::Ease;
using engine::EaseValue;

namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : tween_test::kEveryEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared exactly, not nearly: a tween that ends a rounding error away from 1 would miss
        // its end value.
        EXPECT_EQ(EaseValue(ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(ease, 1.f), 1.f);
        // Outside 0..1 the progress is clamped first.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(ease, 2.f), 1.f);
        // NaN fails every ordered comparison, so a clamp that merely tests for below 0 or above 1
        // would let it through.
        EXPECT_EQ(EaseValue(ease, NAN), 0.f);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

class EaseMidValues : public testing::TestWithParam<MidCase> {};

TEST_P(EaseMidValues, MatchTheCurve) {
    const MidCase& c = GetParam();
    // The table's constants are rounded decimals, hence the tolerance.
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
}

// Flash at 0.4 is half way through its rise: out-quad gives 1 - 0.5 * 0.5 = 0.75, times 1.04 is
// 0.78. At 0.9 it is half way from 1.04 down to 1, at 1.02.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseMidValues,
    testing::Values(
        MidCase{Ease::Linear, 0.3f, 0.3f}, MidCase{Ease::InSine, 0.5f, 0.292893f},
        MidCase{Ease::OutSine, 0.5f, 0.707107f}, MidCase{Ease::InOutSine, 0.25f, 0.146447f},
        MidCase{Ease::InQuad, 0.5f, 0.25f}, MidCase{Ease::OutQuad, 0.5f, 0.75f},
        MidCase{Ease::InOutQuad, 0.25f, 0.125f}, MidCase{Ease::InOutQuad, 0.75f, 0.875f},
        MidCase{Ease::InCubic, 0.5f, 0.125f}, MidCase{Ease::OutCubic, 0.5f, 0.875f},
        MidCase{Ease::InQuart, 0.5f, 0.0625f}, MidCase{Ease::OutQuart, 0.5f, 0.9375f},
        MidCase{Ease::InQuint, 0.5f, 0.03125f}, MidCase{Ease::OutQuint, 0.5f, 0.96875f},
        MidCase{Ease::InExpo, 0.5f, 0.03125f}, MidCase{Ease::OutExpo, 0.5f, 0.96875f},
        MidCase{Ease::InCirc, 0.5f, 0.133975f}, MidCase{Ease::OutCirc, 0.5f, 0.866025f},
        MidCase{Ease::InBack, 0.5f, -0.0876975f}, MidCase{Ease::OutBack, 0.5f, 1.0876975f},
        MidCase{Ease::InOutBack, 0.5f, 0.5f}, MidCase{Ease::OutBounce, 0.5f, 0.765625f},
        MidCase{Ease::InBounce, 0.5f, 0.234375f}, MidCase{Ease::OutElastic, 0.5f, 1.015625f},
        // Flash: out-quad to 1.04 at 80 % of the time, then back down onto 1.
        MidCase{Ease::Flash, 0.4f, 0.78f}, MidCase{Ease::Flash, 0.8f, 1.04f},
        MidCase{Ease::Flash, 0.9f, 1.02f}));

TEST(Ease, FlashRisesFastThenSettlesWithoutJumps) {
    // Faster off the mark than the default ease, and continuous: no step bigger than a
    // frame's worth of the steepest part.
    EXPECT_GT(EaseValue(Ease::Flash, 0.1f), EaseValue(Ease::OutQuad, 0.1f));
    float previous = 0.f;
    for (int i = 1; i <= 100; ++i) {
        float v = EaseValue(Ease::Flash, i / 100.f);
        // The rise is steepest at the start, at 2 * 1.04 / 0.8 = 2.6 per unit of time, so a step
        // of 0.01 moves less than 0.026.
        EXPECT_LT(std::fabs(v - previous), 0.03f) << i;
        EXPECT_LE(v, 1.04f + 1e-6f);
        previous = v;
    }
}

}  // namespace
