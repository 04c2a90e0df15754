/*
 * Drives bodies through trigger colliders one physics step at a time and checks which enter and
 * leave events come out. The fixture's world and its `events` list are shared by the steps of a
 * test, and events pile up over the run, so the expected totals cover the whole walk. Positions
 * follow from the step count: 5 units per second moves a body 0.1 per step. Two further tests put
 * overlapping colliders together and expect silence.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using Trigger = PhysicsTestWorld;

TEST_F(Trigger, KeeperWalkingThroughIsToldEnteredAndLeftOnBothSides) {
    int keeperOwner = 0, doorOwner = 0;
    ColliderId keeper;
    BodyId keeperBody = Keeper({-3, 0, 0}, &keeper, &keeperOwner);
    ColliderId door =
        Box(Body(BodyType::Static, {0, 0, 0}), {2, 3, 2}, true, "Door", 0, &doorOwner);

    // 0.1 per step; the door's edge is at x = -1 and the keeper's radius 0.4.
    Drive(keeperBody, {5, 0, 0}, 15);  // x = -1.5: 0.1 short of the edge
    EXPECT_TRUE(events.empty());
    Drive(keeperBody, {5, 0, 0}, 2);  // x = -1.3: inside
    // Asserted rather than expected, because the lines below index both events.
    ASSERT_EQ(events.size(), 2u);
    for (const PhysicsEvent& e : events) EXPECT_EQ(e.type, PhysicsEventType::TriggerEntered);
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, door);

    // The order in which the two sides are told is left open, so the door's event is picked by its
    // `self` id.
    const PhysicsEvent& toDoor = events[0].self.id == door ? events[0] : events[1];
    const PhysicsEvent& toKeeper = events[0].self.id == door ? events[1] : events[0];
    EXPECT_EQ(toDoor.other.tag, "Player");
    EXPECT_EQ(toDoor.other.owner, &keeperOwner);
    EXPECT_TRUE(toDoor.other.isTrigger == false);
    EXPECT_EQ(toDoor.self.owner, &doorOwner);
    EXPECT_EQ(toKeeper.other.tag, "Door");
    EXPECT_EQ(toKeeper.other.owner, &doorOwner);
    EXPECT_FALSE(toKeeper.otherDestroyed);

    Drive(keeperBody, {5, 0, 0}, 26);  // x = 1.3: still inside
    EXPECT_EQ(Count(PhysicsEventType::TriggerLeft, door, keeper), 0);
    Drive(keeperBody, {5, 0, 0}, 3);  // x = 1.6: out
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, door);
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, door);
    // Two enters and two leaves: the 26 steps spent inside must add nothing.
    EXPECT_EQ(events.size(), 4u);
}

// Customers and waiters are kinematic; the physics engine alone would never pair them with a
// static door or with each other.
struct MoverCase {
    const char* name;
    bool moverIsTrigger;
    BodyType doorType;
    bool teleport;
};

void PrintTo(const MoverCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface because PhysicsTestWorld is already a gtest fixture; TestWithParam would
// bring in a second Test base.
class KinematicMover : public PhysicsTestWorld, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(KinematicMover, EntersAndLeavesTheDoor) {
    const MoverCase& c = GetParam();
    BodyId mover = Body(BodyType::Kinematic, {-3, 0, 0});
    ColliderId customer = Circle(mover, 0.4f, c.moverIsTrigger, "Customer");
    ColliderId door = Box(Body(c.doorType, {0, 0, 0}), {2, 3, 2}, true, "Door");

    for (int step = 1; step <= 60; ++step) {
        if (c.teleport) {
            // Computed from the step number, not from the last position, so both ways of moving
            // share one timetable: step 17 gives -3 + 1.7 = -1.3.
            world.SetBodyPosition(mover, {-3 + 0.1f * step, 0, 0});
        } else {
            world.SetBodyVelocity(mover, {5, 0, 0});
        }
        Run(1);
        if (step == 15) {
            EXPECT_TRUE(events.empty()) << "x = -1.5, not yet in";
        } else if (step == 17) {
            ExpectPair(PhysicsEventType::TriggerEntered, customer, door);
        } else if (step == 43) {
            // At x = 1.3 the circle's trailing edge is at 0.9, still short of the door's far edge
            // at 1.
            EXPECT_EQ(Count(PhysicsEventType::TriggerLeft, door, customer), 0) << "x = 1.3";
        }
    }
    ExpectPair(PhysicsEventType::TriggerEntered, customer, door);
    ExpectPair(PhysicsEventType::TriggerLeft, customer, door);
    EXPECT_EQ(events.size(), 4u);
    // 60 steps of 0.1 from -3 end at 3; a solid mover stopped or slowed by the door would fall
    // short.
    EXPECT_NEAR(world.GetBodyPosition(mover).x, 3, 1e-3f) << "nothing held the mover back";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KinematicMover,
    ::testing::Values(MoverCase{"TriggerByVelocityIntoStatic", true, BodyType::Static, false},
                      MoverCase{"TriggerByTeleportIntoStatic", true, BodyType::Static, true},
                      MoverCase{"SolidByVelocityIntoStatic", false, BodyType::Static, false},
                      MoverCase{"TriggerIntoStandingKinematic", true, BodyType::Kinematic, false},
                      MoverCase{"SolidByTeleportIntoKinematic", false, BodyType::Kinematic, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes coincide, and one is a trigger, so only their both being static can explain the
// silence.
TEST_F(Trigger, TwoStaticCollidersNeverPair) {
    Box(Body(BodyType::Static, {0, 0, 0}), {2, 1, 2}, true, "Plot");
    Box(Body(BodyType::Static, {0, 0, 0}), {2, 1, 2}, false, "Blocker");
    Run(3);
    EXPECT_TRUE(events.empty());
}

// The circles share a centre and so overlap for good. The body is kinematic, which keeps the rule
// about static pairs from hiding a failure here.
TEST_F(Trigger, CollidersOfOneBodyNeverPair) {
    BodyId customer = Body(BodyType::Kinematic, {0, 0, 0});
    Circle(customer, 0.4f, false, "Customer");
    Circle(customer, 1.0f, true, "Customer");
    Run(3);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace physics_test
