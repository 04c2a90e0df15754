/*
 * Checks that the physics world answers bad input with a message on stderr and a harmless result.
 * The cases are handles of destroyed objects, steps of zero or negative time, and shapes without a
 * usable size. Each test captures stderr around the bad calls, then checks that the world's state
 * is as expected.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using BadInput = PhysicsTestWorld;

TEST_F(BadInput, UnknownHandlesSayWhatIsMissingAndChangeNothing) {
    BodyId stale = Body(BodyType::Kinematic, {1, 0, 1});
    ColliderId staleCollider = Circle(stale, 1, true, "Customer");
    // Destroying the body takes its collider along, so both handles are stale from here on.
    world.DestroyBody(stale);

    ::testing::internal::CaptureStderr();
    world.SetBodyVelocity(stale, {1, 0, 0});
    EXPECT_EQ(world.GetBodyPosition(stale), Vector3::Zero());
    EXPECT_EQ(world.AddCollider(stale, {}), ColliderId::None);
    world.SetColliderEnabled(staleCollider, true);
    EXPECT_FALSE(world.GetCollider(staleCollider).has_value());
    std::string err = ::testing::internal::GetCapturedStderr();
    // The first body and the first collider of a fresh world are both number 1.
    EXPECT_NE(err.find("SetBodyVelocity: no body 1"), std::string::npos) << err;
    EXPECT_NE(err.find("SetColliderEnabled: no collider 1"), std::string::npos) << err;
    EXPECT_FALSE(world.HasBody(stale));
    EXPECT_FALSE(world.HasCollider(staleCollider));
}

TEST_F(BadInput, AStepThatIsNoTimeIsSkipped) {
    BodyId mover = Body(BodyType::Kinematic, {0, 0, 0});
    world.SetBodyVelocity(mover, {1, 0, 0});
    ::testing::internal::CaptureStderr();
    world.Step(0);
    // If this were simulated, the mover would end at x = -0.02.
    world.Step(-0.02f);
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(world.GetBodyPosition(mover).x, 0);
}

TEST_F(BadInput, ShapesTooSmallToSimulateAreClampedAndStillWork) {
    ::testing::internal::CaptureStderr();
    ColliderId flat = Box(Body(BodyType::Static, {0, 0, 0}), {2, 1, 0}, true, "Plot");
    ColliderId dot = Circle(Body(BodyType::Static, {5, 0, 0}), -1, true, "Plot");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("too small"), std::string::npos);
    // The two shapes are 5 apart, so each small probe can only find its own.
    EXPECT_EQ(world.OverlapCircle({0, 0, 0}, 0.1f).front().id, flat);
    EXPECT_EQ(world.OverlapCircle({5, 0, 0}, 0.1f).front().id, dot);
}

}  // namespace
}  // namespace physics_test
