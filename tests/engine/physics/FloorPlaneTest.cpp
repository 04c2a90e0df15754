/*
 * Checks the conversions between scene coordinates and Box2D's plane: points by a round trip with
 * the height handed back separately, angles by turning the same vector in both systems.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/FloorPlane.h"

using engine::FloorPlane;
using engine::Quaternion;
using engine::Vector3;

namespace {

TEST(FloorPlane, SceneXAndZAreBox2DXAndY) {
    b2Vec2 p = FloorPlane::ToB2({1, 5, -2});
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(FloorPlane::ToVector3(p, 5), (Vector3{1, 5, -2}));
    EXPECT_EQ(FloorPlane::ToVector3(p).y, 0);
}

TEST(FloorPlane, YawTurnsTheSameWayAsTheSceneRotation) {
    for (float yaw : {0.f, 30.f, 90.f, -135.f}) {
        Vector3 forward = Quaternion::Euler(0, yaw, 0) * Vector3::Forward();
        // A conversion with the wrong sign would pass at 0 degrees but give the opposite x at 30.
        b2Vec2 turned = b2Mul(b2Rot(FloorPlane::ToB2Angle(yaw)), FloorPlane::ToB2({0, 0, 1}));
        EXPECT_NEAR(turned.x, forward.x, 1e-5f) << yaw;
        EXPECT_NEAR(turned.y, forward.z, 1e-5f) << yaw;
        EXPECT_NEAR(FloorPlane::ToYawDegrees(FloorPlane::ToB2Angle(yaw)), yaw, 1e-4f);
    }
}

}  // namespace
