/*
 * Checks how bodies move: freely, as a dynamic keeper sliding along static walls, and as that
 * keeper meeting a kinematic customer. The tests place bodies, set velocities and step with Run or
 * Drive, then compare positions with ones worked out from speed and time. The customer tests also
 * check the recorded events, mostly for both sides of a pair. At 50 steps a second, a speed of 5
 * covers 0.1 units a step.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

constexpr float kKeeperRadius = 0.4f;
// Slack for contacts, which the solver settles near the touching distance but not exactly on it.
constexpr float kTolerance = 0.02f;

using Motion = PhysicsTestWorld;

TEST_F(Motion, PoseAndVelocityReadBackInSceneCoordinates) {
    BodyId body = Body(BodyType::Kinematic, {1, 2, 3}, 30);
    EXPECT_EQ(world.GetBodyPosition(body), (Vector3{1, 2, 3}));
    EXPECT_NEAR(world.GetBodyYaw(body), 30, 1e-4f);

    // In 1 s x goes from 1 to 6 and z from 3 to 1. The upward 7 is dropped, so the velocity reads
    // back with y = 0.
    world.SetBodyVelocity(body, {5, 7, -2});
    Run(50);  // 1 s
    Vector3 p = world.GetBodyPosition(body);
    EXPECT_NEAR(p.x, 6, 1e-3f);
    EXPECT_EQ(p.y, 2) << "height is kept, not simulated";
    EXPECT_NEAR(p.z, 1, 1e-3f);
    EXPECT_NEAR(world.GetBodyVelocity(body).z, -2, 1e-5f);
    EXPECT_EQ(world.GetBodyVelocity(body).y, 0);

    world.SetBodyPose(body, {-4, 0.5f, 8}, -90);
    EXPECT_EQ(world.GetBodyPosition(body), (Vector3{-4, 0.5f, 8}));
    EXPECT_NEAR(world.GetBodyYaw(body), -90, 1e-4f);
}

TEST_F(Motion, ADynamicBodyWithoutDampingKeepsItsSpeedWithoutGravity) {
    BodyId keeper = Keeper({0, 5, 0});
    world.SetBodyVelocity(keeper, {0, 0, 9});
    Run(50);
    // Box2D's gravity would act within the floor plane, so it would show here in x or z and not as
    // a fall.
    EXPECT_NEAR(world.GetBodyPosition(keeper).z, 9, 1e-3f);
    EXPECT_NEAR(world.GetBodyPosition(keeper).x, 0, 1e-6f);
    EXPECT_EQ(world.GetBodyPosition(keeper).y, 5);
}

// A wall along x whose face toward the keeper is at z = 2, built from several boxes so the
// keeper also crosses the seams between them.
struct WallCase {
    const char* name;
    float speed;
    float angleDegrees;  // 0: straight into the wall; 45: diagonally
    // The thinnest wall is 0.1, less than the 0.22 that speed 11 covers in one step, so a keeper
    // tested only at the end of each step could jump over it.
    float thickness;
    int pieces;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class KeeperAgainstWall : public PhysicsTestWorld,
                          public ::testing::WithParamInterface<WallCase> {};

TEST_P(KeeperAgainstWall, SlidesAlongAndNeverCrosses) {
    const WallCase& c = GetParam();
    // The pieces together span x from -10 to 30; eight of them are 5 long each, centred at -7.5,
    // -2.5 and so on. The longest slide, about 21.7 at 80 degrees, ends before the wall does.
    const float length = 40.f / static_cast<float>(c.pieces);
    for (int i = 0; i < c.pieces; ++i) {
        BodyId piece = Body(BodyType::Static, {-10 + length * (i + 0.5f), 0, 2 + c.thickness / 2});
        Box(piece, {length, 2, c.thickness}, false, "Wall");
    }
    BodyId keeper = Keeper({0, 0, 0});
    float a = c.angleDegrees * 3.14159265f / 180.f;
    Vector3 push{std::sin(a) * c.speed, 0, std::cos(a) * c.speed};

    float maxZ = -1;
    for (int i = 0; i < 100; ++i) {  // 2 s
        Drive(keeper, push, 1);
        // Taken after every step, since a keeper that went through and came back would pass a
        // check of the end alone.
        maxZ = std::max(maxZ, world.GetBodyPosition(keeper).z);
    }
    EXPECT_LE(maxZ, 2 - kKeeperRadius + kTolerance);
    Vector3 end = world.GetBodyPosition(keeper);
    EXPECT_NEAR(end.z, 2 - kKeeperRadius, kTolerance) << "it is still pressed against the wall";
    // Along the wall it keeps the part of the push that does not go into it.
    float alongWall = push.x * 2.f;
    // At speed 9 and 45 degrees this is 6.36 * 2 = 12.7. The fixed 0.05 is for the straight push,
    // where the relative part is 0.
    EXPECT_NEAR(end.x, alongWall, 0.05f * std::abs(alongWall) + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Walls, KeeperAgainstWall,
                         ::testing::Values(WallCase{"DiagonalWalk", 9, 45, 0.5f, 1},
                                           WallCase{"DiagonalWalkOverSeams", 9, 45, 0.5f, 8},
                                           WallCase{"DiagonalSpedUp", 11, 45, 0.2f, 8},
                                           WallCase{"StraightIntoThinBlocker", 11, 0, 0.1f, 1},
                                           WallCase{"ShallowAngleSpedUp", 11, 80, 0.1f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A customer is kinematic: the keeper bumps into it and is told so.
class KeeperAndCustomer : public PhysicsTestWorld {
  protected:
    ColliderId keeper;
    BodyId keeperBody;
    BodyId customerBody;
    ColliderId customerSolid;
    // Wider than the solid circle: the keeper enters it at x = 3 - 1.4 = 1.6, before it touches
    // the customer at 2.2.
    ColliderId customerTrigger;

    void SetUp() override {
        keeperBody = Keeper({0, 0, 0}, &keeper);
        customerBody = Body(BodyType::Kinematic, {3, 0, 0});
        customerSolid = Circle(customerBody, 0.4f, false, "Customer");
        customerTrigger = Circle(customerBody, 1.0f, true, "Customer");
    }
};

TEST_F(KeeperAndCustomer, TouchingReportsTheContactAndTheCustomerIsNotPushed) {
    // Unblocked, 60 steps would carry it to x = 6, well past the customer.
    Drive(keeperBody, {5, 0, 0}, 60);
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, customerTrigger);
    ExpectPair(PhysicsEventType::ContactStarted, keeper, customerSolid);
    EXPECT_NEAR(world.GetBodyPosition(keeperBody).x, 3 - 0.8f, kTolerance) << "blocked";
    EXPECT_EQ(world.GetBodyPosition(customerBody), (Vector3{3, 0, 0}));

    // 20 steps back are 2 units, from 2.2 to 0.2, which is outside the trigger again.
    Drive(keeperBody, {-5, 0, 0}, 20);
    ExpectPair(PhysicsEventType::ContactEnded, keeper, customerSolid);
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, customerTrigger);
}

TEST_F(KeeperAndCustomer, AWalkingCustomerPushesTheKeeperAside) {
    // 0.7 apart is less than the two radii together, 0.8, so they overlap from the start and the
    // keeper has to be pushed out.
    world.SetBodyPosition(keeperBody, {3, 0, 0.7f});
    world.SetBodyVelocity(customerBody, {0, 0, 2});
    Run(50);
    EXPECT_NEAR(world.GetBodyPosition(customerBody).z, 2, 1e-3f);
    EXPECT_GE(world.GetBodyPosition(keeperBody).z, 2 + 0.8f - kTolerance);
}

TEST_F(KeeperAndCustomer, ACarriedCustomerWithCollidersOffDoesNotStopTheKeeper) {
    // Switched off before the first step, so no pair ever forms and the event list stays empty.
    world.SetColliderEnabled(customerSolid, false);
    world.SetColliderEnabled(customerTrigger, false);
    for (int i = 0; i < 60; ++i) {
        world.SetBodyVelocity(keeperBody, {5, 0, 0});
        Run(1);
        // Carried in the keeper's arms, slightly ahead of it.
        Vector3 p = world.GetBodyPosition(keeperBody);
        if (i >= 30) world.SetBodyPosition(customerBody, {p.x + 0.2f, 1, p.z});
    }
    EXPECT_NEAR(world.GetBodyPosition(keeperBody).x, 6, 1e-3f);
    EXPECT_TRUE(events.empty());
}

TEST_F(KeeperAndCustomer, ASeatedCustomerWithCollidersOffIsWalkedThrough) {
    Drive(keeperBody, {5, 0, 0}, 40);
    ASSERT_NEAR(world.GetBodyPosition(keeperBody).x, 2.2f, kTolerance);
    events.clear();
    world.SetColliderEnabled(customerSolid, false);
    world.SetColliderEnabled(customerTrigger, false);
    Drive(keeperBody, {5, 0, 0}, 30);
    EXPECT_GT(world.GetBodyPosition(keeperBody).x, 4.5f);
    ExpectPair(PhysicsEventType::ContactEnded, keeper, customerSolid);
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, customerTrigger);
    // Two pairs ended, each told to both sides. Walking on through the customer adds nothing.
    EXPECT_EQ(events.size(), 4u);
}

}  // namespace
}  // namespace physics_test
