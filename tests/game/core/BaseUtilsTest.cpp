/*
 * Checks the 20 points of a ball's arc and the formula of a quadratic Bezier curve. Point k lies
 * at t = (k + 1) / 20 on the straight line between the ends, raised by 2 * t * (1 - t) * height.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "game/core/BaseUtils.h"

using engine::Vector3;

namespace {

TEST(BaseUtils, BallPathArcsOverTheMidpoint) {
    auto path = BaseUtils::CreateBallPath({0, 0, 0}, {2, 0, 0}, 4);
    ASSERT_EQ(path.size(), 20u);
    // t = 0.05: x = 2 * 0.05 = 0.1 and y = 2 * 0.05 * 0.95 * 4 = 0.38.
    ExpectNear(path[0], {0.1f, 0.38f, 0}, 1e-5f);  // the start itself is not in the path
    ExpectNear(path[9], {1, 2, 0}, 1e-5f);         // the top: half the height
    EXPECT_EQ(path[19], Vector3(2, 0, 0));         // ends exactly on the end point
    for (int k = 1; k < 20; ++k) EXPECT_GT(path[k].x, path[k - 1].x) << k;
}

TEST(BaseUtils, BallPathBetweenEqualPointsIsVertical) {
    Vector3 at{3, 1, -2};
    auto path = BaseUtils::CreateBallPath(at, at, 4);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        float t = (k + 1) / 20.0f;
        ExpectNear(path[k], {at.x, at.y + 2 * t * (1 - t) * 4, at.z}, 1e-5f);
    }
    // t = 0.5: 1 + 2 * 0.5 * 0.5 * 4 = 3.
    ExpectNear(path[9], {3, 3, -2}, 1e-5f);
    EXPECT_EQ(path[19], at);
}

TEST(BaseUtils, FlatBallPathIsEvenlySpaced) {
    Vector3 start{-1, 2, 5}, end{3, 2, -3};
    auto path = BaseUtils::CreateBallPath(start, end, 0);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(path[k], Vector3::Lerp(start, end, (k + 1) / 20.0f), 1e-5f);
    }
}

TEST(BaseUtils, BezierPointHitsItsEnds) {
    Vector3 a{1, 2, 3}, b{4, 9, -1}, c{-2, 0, 7};
    EXPECT_EQ(BaseUtils::GetBezierPoint(0, a, b, c), a);
    EXPECT_EQ(BaseUtils::GetBezierPoint(1, a, b, c), c);
    // At the middle the weights (1 - t)^2, 2t(1 - t) and t^2 are 0.25, 0.5 and 0.25.
    ExpectNear(BaseUtils::GetBezierPoint(0.5f, a, b, c), a * 0.25f + b * 0.5f + c * 0.25f, 1e-5f);
}

}  // namespace
