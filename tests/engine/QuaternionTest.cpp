/*
 * Pins down the conventions of the engine's rotations: angles in degrees, a positive yaw that
 * carries forward to right (+x), and interpolation along the shorter arc.
 */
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
    // The target is only 90 degrees away, so a step of 120 must land on it and not overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120), to);
}

TEST(Quaternion, NlerpGoesTheShorterWayAndStaysARotation) {
    Quaternion from = Quaternion::Identity();
    Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // The same rotation with every sign flipped: halfway must still be 45 degrees, not 135.
    Quaternion flipped{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    Quaternion half = Quaternion::Nlerp(from, flipped, 0.5f);
    ExpectNear(half * Vector3::Forward(), Quaternion::Euler(0, 45, 0) * Vector3::Forward());
    // The plain average of these two rotations has a squared length of about 0.85, so this fails
    // if the blend is not normalised afterwards.
    EXPECT_NEAR(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w, 1, 1e-5f);
    ExpectNear(Quaternion::Nlerp(from, quarter, 1) * Vector3::Forward(), Vector3::Right());
}

}  // namespace
