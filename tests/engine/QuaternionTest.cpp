#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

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
