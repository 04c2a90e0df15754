#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

TEST(Quaternion, YawTurnsForwardOnTheFloor) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::LookRotation({0, 0, -1}) * Vector3::Forward(), {0, 0, -1});
}

TEST(Quaternion, EulerRoundTrip) {
    Vector3 angles{30, 120, 10};
    ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles);
}

TEST(Quaternion, RotateTowardsStopsAtTheStep) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30)), 30, 1e-2f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120), to);
}

}  // namespace
