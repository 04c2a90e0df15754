/*
 * Checks that pairs end and begin correctly when colliders or bodies are switched, destroyed or
 * created, between steps and inside event handlers. SetUp leaves the keeper in a station's trigger
 * and in contact with a wall, so two pairs exist before each test begins. The tests change
 * something, step and dispatch, then count events: a change to one pair is told to both sides, or
 * only to the survivor if the other side was destroyed. The last tests make their changes while a
 * batch is being dispatched.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// The keeper stands inside a station's trigger and against a wall.
class SwitchOff : public PhysicsTestWorld {
  protected:
    ColliderId keeper;
    BodyId keeperBody;
    BodyId stationBody;
    ColliderId station;
    ColliderId wall;

    void SetUp() override {
        keeperBody = Keeper({0, 0, 0}, &keeper);
        stationBody = Body(BodyType::Static, {0, 0, 0});
        station = Box(stationBody, {2, 1, 2}, true, "Station");
        // The face at z = 0.4 is exactly the keeper's radius from where it starts.
        wall = Box(Body(BodyType::Static, {0, 0, 0.9f}), {4, 1, 1}, false, "Wall");
        Drive(keeperBody, {0, 0, 2}, 10);  // pressed against the wall's face at z = 0.4
        ExpectPair(PhysicsEventType::TriggerEntered, keeper, station);
        ExpectPair(PhysicsEventType::ContactStarted, keeper, wall);
        // Only the record is emptied. The pairs still exist in the world, and the tests count what
        // happens to them from here.
        events.clear();
    }
};

// The two ways to switch the keeper off; the parameterised tests expect the same events from both.
enum class How { Collider, Body };

class SwitchOffKeeper : public SwitchOff, public ::testing::WithParamInterface<How> {
  protected:
    void Switch(bool on) {
        if (GetParam() == How::Collider) {
            world.SetColliderEnabled(keeper, on);
        } else {
            world.SetBodyEnabled(keeperBody, on);
        }
    }
};

TEST_P(SwitchOffKeeper, EndsItsPairsAndReentersWhenSwitchedOn) {
    Switch(false);
    EXPECT_FALSE(world.IsColliderActive(keeper));
    Run(1);
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, station);
    ExpectPair(PhysicsEventType::ContactEnded, keeper, wall);
    Run(5);
    EXPECT_EQ(events.size(), 4u) << "told once, not every step";
    // The circle of 0.1 stops short of the wall at 0.4 and the filter leaves out the station, so
    // only the keeper could be found here.
    EXPECT_TRUE(world.OverlapCircle({0, 0, 0}, 0.1f, engine::QueryFilter::Solids()).empty());

    events.clear();
    Switch(true);
    EXPECT_TRUE(world.IsColliderActive(keeper));
    // The keeper has not been moved, so the pairs form again just because it is back on.
    Run(1);
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, station);
    ExpectPair(PhysicsEventType::ContactStarted, keeper, wall);
}

TEST_P(SwitchOffKeeper, OffAndOnBetweenTwoStepsStillLeavesAndReenters) {
    Switch(false);
    Switch(true);
    Run(1);
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, station);
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, station);
    // Two pairs, each left and entered again, each told to both sides: 2 * 2 * 2.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events.front().type, PhysicsEventType::TriggerLeft) << "the leave comes first";
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchOffKeeper, ::testing::Values(How::Collider, How::Body),
                         [](const auto& info) {
                             return info.param == How::Collider ? "Collider" : "Body";
                         });

TEST_F(SwitchOff, TheTriggerItselfSwitchedOffTellsTheKeeperItLeft) {
    world.SetBodyEnabled(stationBody, false);
    Run(1);
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, station);
    Run(5);
    // One pair with two sides. The contact with the wall goes on and tells nothing.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SwitchOff, SwitchingAlreadyOffAgainTellsNothing) {
    world.SetColliderEnabled(keeper, false);
    world.SetColliderEnabled(keeper, false);
    world.SetBodyEnabled(keeperBody, false);
    Run(1);
    // The first call ends both pairs; the repeated one and the switched-off body add nothing to
    // these 4.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SwitchOff, DestroyedKeeperIsReportedGoneOnlyToTheOtherSide) {
    world.DestroyBody(keeperBody);
    EXPECT_FALSE(world.HasCollider(keeper));
    Run(1);
    // One event for the station and one for the wall. The keeper's own side is gone, so it is told
    // nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Count(PhysicsEventType::TriggerLeft, station, keeper), 1);
    EXPECT_EQ(Count(PhysicsEventType::ContactEnded, wall, keeper), 1);
    for (const PhysicsEvent& e : events) {
        EXPECT_TRUE(e.otherDestroyed);
        EXPECT_EQ(e.other.tag, "Player") << "the copy stays readable";
    }
}

TEST_F(SwitchOff, QueuedEventsOfADestroyedColliderAreDropped) {
    BodyId mover = Body(BodyType::Kinematic, {0, 0, 0});
    // A trigger inside another trigger: the two are reported as a pair although neither is solid.
    ColliderId customer = Circle(mover, 0.3f, true, "Customer");
    world.Step(PhysicsWorld::kDefaultStep);  // queues customer <-> station, not yet dispatched
    world.DestroyCollider(customer);
    std::vector<PhysicsEvent> taken = world.TakeEvents();
    int toStation = 0;
    for (const PhysicsEvent& e : taken) {
        EXPECT_NE(e.self.id, customer);
        if (e.self.id == station && e.other.id == customer) {
            ++toStation;
            // This holds for the enter event too: it was queued while the customer still existed,
            // but is marked by the time it is taken.
            EXPECT_TRUE(e.otherDestroyed);
        }
    }
    EXPECT_EQ(toStation, 2) << "entered, then left when destroyed";
}

// Handlers run after the step and may change anything.
using HandlerChanges = SwitchOff;

TEST_F(HandlerChanges, PickingUpInsideTheHandlerEndsThePairAtTheNextDispatch) {
    BodyId customerBody = Body(BodyType::Kinematic, {3, 0, 0});
    ColliderId customer = Circle(customerBody, 1.0f, true, "Customer");
    int pickedUp = 0;
    auto pickUp = [&](const PhysicsEvent& e) {
        // This handler is passed to the world in place of the one in Run, so it has to record the
        // events itself.
        events.push_back(e);
        // The keeper's side hears of the same enter, so acting only on the customer's side makes
        // it one pick-up.
        if (e.type == PhysicsEventType::TriggerEntered && e.self.id == customer &&
            e.other.tag == "Player") {
            ++pickedUp;
            world.SetColliderEnabled(customer, false);
            // The customer now lies right on the keeper, so the pair ends because of the switch
            // and not because of distance.
            world.SetBodyPosition(customerBody, world.GetBodyPosition(keeperBody));
        }
    };
    for (int i = 0; i < 40; ++i) {
        world.SetBodyVelocity(keeperBody, {5, 0, 0});
        world.Step(PhysicsWorld::kDefaultStep);
        world.DispatchEvents(pickUp);
    }
    EXPECT_EQ(pickedUp, 1);
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, customer);
    ExpectPair(PhysicsEventType::TriggerLeft, keeper, customer);
    // 40 steps at speed 5 are 4 units, so the keeper walked on without being stopped.
    EXPECT_GT(world.GetBodyPosition(keeperBody).x, 3.5f);
}

TEST_F(HandlerChanges, DestroyingTheOtherSideSkipsItsEventsInTheSameBatch) {
    // Off and on again queues a leave and an enter for both pairs, which gives the handler one
    // batch with events still to come after the destroy.
    world.SetColliderEnabled(keeper, false);
    world.SetColliderEnabled(keeper, true);
    world.Step(PhysicsWorld::kDefaultStep);
    std::vector<PhysicsEvent> seen;
    world.DispatchEvents([&](const PhysicsEvent& e) {
        seen.push_back(e);
        // The station can hear of the keeper more than once in this batch, so the check keeps the
        // destroy to a single call.
        if (e.self.id == station && world.HasCollider(keeper)) world.DestroyCollider(keeper);
    });
    auto destroyedAt = std::find_if(seen.begin(), seen.end(),
                                    [&](const PhysicsEvent& e) { return e.self.id == station; });
    ASSERT_NE(destroyedAt, seen.end());
    bool wallHeard = false;
    for (auto it = destroyedAt + 1; it != seen.end(); ++it) {
        EXPECT_NE(it->self.id, keeper) << "nothing is told to a destroyed collider";
        // Keeps the flag of the last such event, so it stays false if the wall is told nothing
        // after the destroy.
        if (it->self.id == wall && it->other.id == keeper) wallHeard = it->otherDestroyed;
    }
    EXPECT_TRUE(wallHeard) << "the wall still hears about the keeper, marked gone";
    Run(1);
    EXPECT_EQ(world.OverlapCircle({0, 0, 0}, 0.1f).size(), 1u) << "only the station is left";
}

TEST_F(HandlerChanges, CollidersCreatedInAHandlerReportAfterTheNextStep) {
    // Ends the station's pair, so that there is an event for which the handler below gets called.
    world.SetColliderEnabled(station, false);
    world.Step(PhysicsWorld::kDefaultStep);
    ColliderId added = ColliderId::None;
    world.DispatchEvents([&](const PhysicsEvent& e) {
        // The leave is told to both sides, so without this check a second circle would be created.
        if (added == ColliderId::None) added = Circle(stationBody, 2.f, true, "Plot");
    });
    ASSERT_NE(added, ColliderId::None);
    Run(1);
    // The new circle of radius 2 covers the keeper from the start; it took a step for the pair to
    // be found.
    ExpectPair(PhysicsEventType::TriggerEntered, keeper, added);
}

}  // namespace
}  // namespace physics_test
