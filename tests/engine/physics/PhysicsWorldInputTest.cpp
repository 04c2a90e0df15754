/*
 * Hands the physics world handles, step times and shapes it cannot use, and checks the outcome of
 * each call together with what it logs. The tests build bodies through the shared fixture, open a
 * log capture just before the faulty calls, then count messages, so both the harmless result and
 * the number of reports are fixed. Bad handles and times change nothing, while bad shapes are
 * still created in a clamped form.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using BadInput = PhysicsTestWorld;

TEST_F(BadInput, UnknownHandlesSayWhatIsMissingAndChangeNothing) {
    BodyId stale = Body(BodyType::Kinematic, {1, 0, 1});
    ColliderId staleCollider = Circle(stale, 1, true, "Customer");
    world.DestroyBody(stale);

    engine::LogCapture log;
    world.SetBodyVelocity(stale, {1, 0, 0});
    EXPECT_EQ(world.GetBodyPosition(stale), Vector3::Zero());
    EXPECT_EQ(world.AddCollider(stale, {}), ColliderId::None);
    world.SetColliderEnabled(staleCollider, true);
    EXPECT_FALSE(world.GetCollider(staleCollider).has_value());
    // The number is part of the expected text, so the test relies on both stale handles having the
    // value 1.
    EXPECT_EQ(log.Count("SetBodyVelocity: no body 1"), 1) << log.Text();
    EXPECT_EQ(log.Count("SetColliderEnabled: no collider 1"), 1) << log.Text();
    EXPECT_FALSE(world.HasBody(stale));
    EXPECT_FALSE(world.HasCollider(staleCollider));
}

TEST_F(BadInput, AStepThatIsNoTimeIsSkipped) {
    BodyId mover = Body(BodyType::Kinematic, {0, 0, 0});
    world.SetBodyVelocity(mover, {1, 0, 0});
    engine::LogCapture log;
    world.Step(0);
    world.Step(-0.02f);
    EXPECT_EQ(log.Count("is not a positive time"), 1) << "reported once: " << log.Text();
    EXPECT_EQ(world.GetBodyPosition(mover).x, 0);
}

TEST_F(BadInput, ShapesTooSmallToSimulateAreClampedAndStillWork) {
    engine::LogCapture log;
    // The zero depth and the radius of -1 each cost one message, hence the count of 2 below.
    ColliderId flat = Box(Body(BodyType::Static, {0, 0, 0}), {2, 1, 0}, true, "Plot");
    ColliderId dot = Circle(Body(BodyType::Static, {5, 0, 0}), -1, true, "Plot");
    EXPECT_EQ(log.Count("too small"), 2) << log.Text();
    EXPECT_EQ(world.OverlapCircle({0, 0, 0}, 0.1f).front().id, flat);
    EXPECT_EQ(world.OverlapCircle({5, 0, 0}, 0.1f).front().id, dot);
}

}  // namespace
}  // namespace physics_test
