/*
 * Drives crowds of kinematic bodies, with static ones and a dynamic keeper among them, and checks
 * the trigger events the world sends. Tests place bodies or set velocities, run one or more steps,
 * and then read the collected events, clearing the list first where only later changes count. The
 * early tests count events or compare their exact order in small hand-made scenes. The random one
 * rebuilds the set of touching pairs from the events and compares it with Box2D's shape tests
 * after every step, and the last one counts allocations.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsTestWorld.h"
#include "tests/support/AllocationCounter.h"

// Kinematic bodies among each other and with static ones: the pairs the world keeps itself,
// looking again only where something moved.
namespace physics_test {
namespace {

using Crowd = PhysicsTestWorld;
using Type = PhysicsEventType;

// The part of an event that tests compare: its type and the two ids, seen from the side that is
// told.
struct Seen {
    Type type;
    ColliderId self, other;
    bool operator==(const Seen&) const = default;
};

// Keeps the order of the events, so comparing the result checks the order as well as the content.
std::vector<Seen> Sequence(const std::vector<PhysicsEvent>& events) {
    std::vector<Seen> out;
    for (const PhysicsEvent& e : events) out.push_back({e.type, e.self.id, e.other.id});
    return out;
}

TEST_F(Crowd, OneLeavingAndOneComingChangeOnlyTheirOwnPairs) {
    // Six waiting customers on one spot, their triggers all overlapping.
    std::vector<BodyId> bodies;
    std::vector<ColliderId> triggers;
    for (int i = 0; i < 6; ++i) {
        // The outermost two are about 0.56 apart, far less than the 2.2 at which two of these
        // circles part, so each of the six overlaps the other five.
        bodies.push_back(Body(BodyType::Kinematic, {0.1f * i, 0, 0.05f * i}));
        triggers.push_back(Circle(bodies.back(), 1.1f, true, "Customer"));
    }
    // The two steps after the first must add nothing, as pairs that merely last are not told
    // again.
    Run(3);
    EXPECT_EQ(events.size(), 30u) << "15 pairs, each told to both sides, once";
    for (int i = 1; i < 6; ++i) ExpectPair(Type::TriggerEntered, triggers[0], triggers[i]);

    events.clear();
    world.SetBodyPosition(bodies[2], {10, 0, 0});  // seated elsewhere
    Run(3);
    // Five pairs end and each is told to both sides; the ten pairs among those who stay must be
    // silent.
    EXPECT_EQ(events.size(), 10u);
    for (int i = 0; i < 6; ++i)
        if (i != 2) ExpectPair(Type::TriggerLeft, triggers[2], triggers[i]);

    events.clear();
    BodyId newcomer = Body(BodyType::Kinematic, {5, 0, 0});
    ColliderId arriving = Circle(newcomer, 1.1f, true, "Customer");
    for (int step = 0; step < 20; ++step) {
        // Comes in from x 5 to 0.25, reaching the five one after another. The one moved to x 10
        // stays more than 2.2 away and is never met.
        world.SetBodyPosition(newcomer, {5 - 0.25f * step, 0, 0});
        Run(1);
    }
    EXPECT_EQ(events.size(), 10u);
    for (int i = 0; i < 6; ++i)
        if (i != 2) ExpectPair(Type::TriggerEntered, arriving, triggers[i]);
}

TEST_F(Crowd, TwoMoversMeetingInOneStepPairOnce) {
    BodyId a = Body(BodyType::Kinematic, {-5, 0, 0});
    BodyId b = Body(BodyType::Kinematic, {5, 0, 0});
    ColliderId ta = Circle(a, 0.5f, true, "Customer");
    ColliderId tb = Circle(b, 0.5f, true, "Customer");
    // Settles both while they are apart, so that the next step sees two moved bodies and no new
    // ones.
    Run(1);
    world.SetBodyPosition(a, {-0.2f, 0, 0});
    world.SetBodyPosition(b, {0.2f, 0, 0});
    // The pair can be found from either mover. The second step would bring out a pair that was
    // told again.
    Run(2);
    EXPECT_EQ(Sequence(events),
              (std::vector<Seen>{{Type::TriggerEntered, ta, tb}, {Type::TriggerEntered, tb, ta}}));
}

TEST_F(Crowd, AStaticColliderPlacedOnAStandingOneEntersIt) {
    ColliderId customer = Circle(Body(BodyType::Kinematic, {0, 0, 0}), 0.5f, true, "Customer");
    BodyId plotBody = Body(BodyType::Static, {8, 0, 0});
    ColliderId plot = Box(plotBody, {2, 1, 2}, true, "Plot");
    Run(2);
    EXPECT_TRUE(events.empty());
    // Only the plot moves, to span x -0.5 to 1.5, so the pair has to be found from the static side
    // while the customer stands still.
    world.SetBodyPosition(plotBody, {0.5f, 0, 0});
    Run(1);
    ExpectPair(Type::TriggerEntered, customer, plot);
}

// A walker passing a zone, a standing customer and a plot meets and leaves each once, whether
// the world holds few other colliders or more than it scans (then it asks Box2D's tree).
class CrowdOfAnySize : public PhysicsTestWorld, public ::testing::WithParamInterface<int> {};

TEST_P(CrowdOfAnySize, AWalkerMeetsAndLeavesEachColliderOnItsWayOnce) {
    // These fillers stand in rows of 40 from x 100 on, out of reach of the walker, which stays
    // within 6 of the origin. They change how many colliders there are and nothing else.
    for (int i = 0; i < GetParam(); ++i)
        Box(Body(BodyType::Static,
                 {100.f + 2.f * static_cast<float>(i % 40), 0, 2.f * static_cast<float>(i / 40)}),
            {1, 1, 1}, false, "Wall");
    ColliderId zone = Box(Body(BodyType::Static, {-3, 0, 0}), {1, 1, 1}, true, "Zone");
    ColliderId standing = Circle(Body(BodyType::Kinematic, {0, 0, 0}), 0.5f, true, "Customer");
    // Not a trigger itself, but the walker's collider is, and one trigger in a pair is enough for
    // trigger events.
    ColliderId plot = Box(Body(BodyType::Static, {3, 0, 0}), {1, 1, 1}, false, "Plot");
    BodyId walkerBody = Body(BodyType::Kinematic, {-6, 0, 0});
    ColliderId walker = Circle(walkerBody, 0.5f, true, "Customer");
    Run(1);
    // Steps of 0.25 are shorter than anything on the way, so nothing is jumped over, and at either
    // end the walker is clear of all three.
    for (int step = 0; step <= 48; ++step) {
        world.SetBodyPosition(walkerBody, {-6 + 0.25f * static_cast<float>(step), 0, 0});
        Run(1);
    }
    // Three colliders, each entered and left, each told to both sides: 3 * 2 * 2.
    EXPECT_EQ(events.size(), 12u);
    for (ColliderId met : {zone, standing, plot}) {
        ExpectPair(Type::TriggerEntered, walker, met);
        ExpectPair(Type::TriggerLeft, walker, met);
    }
}

INSTANTIATE_TEST_SUITE_P(Colliders, CrowdOfAnySize, ::testing::Values(0, 300));

// Ids in creation order: what each step's batch is sorted by.
TEST_F(Crowd, AStepsChangesComeEndedFirstEachInIdOrderWhoeverTracksThem) {
    ColliderId doorA = Box(Body(BodyType::Static, {-5, 0, 0}), {2, 1, 2}, true, "Door");
    ColliderId doorB = Box(Body(BodyType::Static, {5, 0, 0}), {2, 1, 2}, true, "Door");
    BodyId customerBody = Body(BodyType::Kinematic, {-5, 0, 0});
    ColliderId customer = Circle(customerBody, 0.4f, true, "Customer");
    ColliderId keeper;
    BodyId keeperBody = Keeper({5, 0, 0}, &keeper);
    Run(3);
    // Drops the entries made by the starting positions, so that only the exchange of doors is
    // compared.
    events.clear();
    // In one step the customer (kinematic) and the keeper (dynamic) change doors.
    world.SetBodyPosition(customerBody, {5, 0, 0});
    world.SetBodyPosition(keeperBody, {-5, 0, 0});
    // A single step, so that all eight events belong to one batch and its order can be checked.
    Run(1);
    // Ended: (doorA, customer) and (doorB, keeper); started: (doorA, keeper), (doorB, customer).
    EXPECT_EQ(Sequence(events), (std::vector<Seen>{{Type::TriggerLeft, doorA, customer},
                                                   {Type::TriggerLeft, customer, doorA},
                                                   {Type::TriggerLeft, doorB, keeper},
                                                   {Type::TriggerLeft, keeper, doorB},
                                                   {Type::TriggerEntered, doorA, keeper},
                                                   {Type::TriggerEntered, keeper, doorA},
                                                   {Type::TriggerEntered, doorB, customer},
                                                   {Type::TriggerEntered, customer, doorB}}));
}

TEST_F(Crowd, SwitchingOffEndsEveryPairInIdOrderWhoeverTracksThem) {
    ColliderId first = Box(Body(BodyType::Static, {0, 0, 0}), {3, 1, 3}, true, "Bed");
    // Created between the bed and the customer, so its id falls between theirs and the pair
    // tracked for a dynamic body has to be sorted in among the others.
    ColliderId keeper;
    Keeper({0.5f, 0, 0}, &keeper);
    ColliderId customer = Circle(Body(BodyType::Kinematic, {0, 0, 0}), 0.6f, true, "Customer");
    ColliderId last = Box(Body(BodyType::Static, {0, 0, 0.5f}), {1, 1, 1}, true, "Pot");
    Run(3);
    events.clear();
    world.SetColliderEnabled(customer, false);
    Run(1);
    // Pairs are ordered by their lower id and then the higher one, and within a pair the lower id
    // is told first. That is why the customer comes second in the first two pairs but first in the
    // one with the pot. The keeper's own pairs with the bed and the pot go on and stay silent.
    EXPECT_EQ(Sequence(events), (std::vector<Seen>{{Type::TriggerLeft, first, customer},
                                                   {Type::TriggerLeft, customer, first},
                                                   {Type::TriggerLeft, keeper, customer},
                                                   {Type::TriggerLeft, customer, keeper},
                                                   {Type::TriggerLeft, customer, last},
                                                   {Type::TriggerLeft, last, customer}}));
    events.clear();
    world.SetColliderEnabled(customer, true);
    Run(1);
    EXPECT_EQ(events.size(), 6u) << "switched on where it stands, it re-enters all three";
    ExpectPair(Type::TriggerEntered, customer, first);
    ExpectPair(Type::TriggerEntered, customer, keeper);
    ExpectPair(Type::TriggerEntered, customer, last);
}

// Random walkers among zones, walls and the keeper, some placed and some carried by their
// velocity: after every step the trigger pairs the events tell of are exactly the pairs whose
// shapes overlap, by Box2D's shape test, and a circle query and a ray from anywhere find what
// Box2D's shape tests find.
TEST_F(Crowd, PairsAndQueriesAreExactlyWhatTheShapesGiveAfterEveryStep) {
    // A collider of the world beside the same shape in Box2D's terms, for testing without the
    // world. `round` says which of the two shapes is in use; the other stays at its default.
    struct Thing {
        BodyId body;
        ColliderId collider;
        bool trigger;
        bool isStatic;
        b2CircleShape circle;
        b2PolygonShape box;
        bool round;
    };
    std::vector<Thing> things;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-8, 8), radius(0.2f, 1.2f), side(0.3f, 4);
    for (int i = 0; i < 60; ++i) {
        Thing t{};
        // The first 20 are static and the other 40 kinematic. The moving loop below relies on this
        // split by index.
        t.isStatic = i < 20;
        t.trigger = i % 5 != 0;
        // Boxes are static only, so no box ever turns, and the transforms built below can do with
        // an angle of 0.
        t.round = !t.isStatic || i % 2 == 0;
        t.body = Body(t.isStatic ? BodyType::Static : BodyType::Kinematic,
                      {place(random), 0, place(random)});
        if (t.round) {
            t.circle.m_radius = radius(random);
            t.collider = Circle(t.body, t.circle.m_radius, t.trigger, "Thing");
        } else {
            float x = side(random), z = side(random);
            // SetAsBox takes half sizes while Box takes whole ones; the two must describe the same
            // rectangle.
            t.box.SetAsBox(x / 2, z / 2);
            t.collider = Box(t.body, {x, 1, z}, t.trigger, "Thing");
        }
        things.push_back(t);
    }
    Thing keeper{};
    keeper.body = Keeper({0, 0, 0}, &keeper.collider);
    // Has to equal the radius that Keeper gives its collider, or the expected overlaps would be
    // wrong. `trigger` stays false, so the keeper pairs only with triggers.
    keeper.circle.m_radius = 0.4f;
    keeper.round = true;
    things.push_back(keeper);

    // Carried over from step to step and changed only by events, so one missing or surplus event
    // makes it differ from the real overlaps.
    std::set<std::pair<ColliderId, ColliderId>> told;
    // Puts the lower id first, so the two events of a pair fall on one entry and the second
    // changes nothing.
    auto key = [](ColliderId a, ColliderId b) { return std::pair{std::min(a, b), std::max(a, b)}; };
    std::uniform_real_distribution<float> stride(-0.3f, 0.3f), speed(-3, 3);
    for (int step = 0; step < 300; ++step) {
        // Stops at 60 and so leaves out the keeper, which was added last and gets its velocity
        // separately.
        for (size_t i = 20; i < 60; ++i) {
            Vector3 at = world.GetBodyPosition(things[i].body);
            if (i % 3 == 0) {
                world.SetBodyVelocity(things[i].body, {speed(random), 0, speed(random)});
            } else {
                Vector3 next{at.x + stride(random), 0, at.z + stride(random)};
                // Back to the middle instead of over the edge: a long jump that can end and start
                // many pairs within one step.
                if (std::fabs(next.x) > 9 || std::fabs(next.z) > 9) next = {0, 0, 0};
                world.SetBodyPosition(things[i].body, next);
            }
        }
        world.SetBodyVelocity(keeper.body, {speed(random) * 2, 0, speed(random) * 2});
        events.clear();
        Run(1);
        for (const PhysicsEvent& e : events) {
            if (e.type == Type::TriggerEntered) told.insert(key(e.self.id, e.other.id));
            if (e.type == Type::TriggerLeft) told.erase(key(e.self.id, e.other.id));
        }
        std::set<std::pair<ColliderId, ColliderId>> overlapping;
        for (size_t i = 0; i < things.size(); ++i) {
            for (size_t j = i + 1; j < things.size(); ++j) {
                const Thing& a = things[i];
                const Thing& b = things[j];
                // Two static colliders make no pair, and without a trigger on either side there
                // are no trigger events to expect.
                if ((a.isStatic && b.isStatic) || (!a.trigger && !b.trigger)) continue;
                // The world's floor is x and z, which become Box2D's x and y.
                auto at = [this](const Thing& t) {
                    Vector3 p = world.GetBodyPosition(t.body);
                    return b2Transform(b2Vec2(p.x, p.z), b2Rot(0));
                };
                // The cast gives both arms the type of the base class. Without it the conditional
                // would have a circle and a polygon, which have no common type.
                const b2Shape& sa = a.round ? static_cast<const b2Shape&>(a.circle) : a.box;
                const b2Shape& sb = b.round ? static_cast<const b2Shape&>(b.circle) : b.box;
                if (b2TestOverlap(&sa, 0, &sb, 0, at(a), at(b)))
                    overlapping.insert(key(a.collider, b.collider));
            }
        }
        ASSERT_EQ(told, overlapping) << "step " << step;

        // A circle query and a ray, from anywhere, against every shape by Box2D's own tests.
        auto at = [this](const Thing& t) {
            Vector3 p = world.GetBodyPosition(t.body);
            return b2Transform(b2Vec2(p.x, p.z), b2Rot(0));
        };
        auto shapeOf = [](const Thing& t) -> const b2Shape& {
            return t.round ? static_cast<const b2Shape&>(t.circle) : t.box;
        };
        b2CircleShape probe;
        probe.m_radius = radius(random) * 2;
        b2Vec2 centre(place(random), place(random));
        std::vector<ColliderId> expected, got;
        for (const Thing& t : things) {
            if (b2TestOverlap(&probe, 0, &shapeOf(t), 0, b2Transform(centre, b2Rot(0)), at(t)))
                expected.push_back(t.collider);
        }
        for (const auto& ref : world.OverlapCircle({centre.x, 0, centre.y}, probe.m_radius))
            got.push_back(ref.id);
        std::sort(expected.begin(), expected.end());
        // Only the expected list is sorted. The world's answer is compared as it came, so it has
        // to be in id order and name each collider once.
        ASSERT_EQ(got, expected) << "circle query after step " << step;

        b2Vec2 from(place(random), place(random)), to(place(random), place(random));
        ColliderId nearest = ColliderId::None;
        // With the strict comparison below, a hit exactly at the ray's end does not count, and of
        // two equally near hits the earlier thing wins.
        float nearestFraction = 1;
        for (const Thing& t : things) {
            b2RayCastOutput out;
            // Box2D reports no hit on a shape that contains the ray's start, so the world's ray
            // must pass over such shapes too.
            if (shapeOf(t).RayCast(&out, {from, to, 1}, at(t), 0) &&
                out.fraction < nearestFraction) {
                nearestFraction = out.fraction;
                nearest = t.collider;
            }
        }
        b2Vec2 along = to - from;
        // The length is given apart from the direction, so that the ray ends at `to` like the one
        // tested above.
        auto hit = world.RayCast({from.x, 0, from.y}, {along.x, 0, along.y}, along.Length());
        // None stands for a ray that hits nothing, on both sides of the comparison.
        ASSERT_EQ(hit ? hit->collider.id : ColliderId::None, nearest) << "ray after step " << step;
    }
}

TEST_F(Crowd, SteadyStepsAllocateNothing) {
    // Customers walking to and fro through a queue, past beds, switched off and on as they are
    // picked up and put down, and the keeper walking among them.
    std::vector<BodyId> walkers;
    std::vector<ColliderId> triggers;
    for (int i = 0; i < 20; ++i) {
        walkers.push_back(Body(BodyType::Kinematic, {-6.f + 0.6f * i, 0, 0}));
        triggers.push_back(Circle(walkers.back(), 1.1f, true, "Customer"));
    }
    for (int i = 0; i < 6; ++i)
        Box(Body(BodyType::Static, {-6.f + 2.f * i, 0, 2}), {1, 1, 2}, true, "Bed");
    ColliderId keeper;
    BodyId keeperBody = Keeper({0, 0, -2}, &keeper);
    int told = 0;
    // One step of the scene, depending on n alone, so the measured steps carry on smoothly from
    // the ones that warm it up.
    auto step = [&](int n) {
        float t = 0.02f * static_cast<float>(n);
        for (size_t i = 0; i < walkers.size(); ++i) {
            float phase = t + 0.3f * static_cast<float>(i);
            // Each walker is 0.3 in phase ahead of the one before, so neighbours draw apart and
            // meet again. The swing of 2.5 takes them into the beds, which span z 1 to 3.
            world.SetBodyPosition(walkers[i], {-6.f + 0.6f * i, 0, 2.5f * std::sin(phase)});
        }
        if (n % 25 == 0) world.SetColliderEnabled(triggers[n / 25 % 20], n % 50 != 0);
        world.SetBodyVelocity(keeperBody, {std::cos(t) * 4, 0, std::sin(2 * t) * 4});
        world.Step(PhysicsWorld::kDefaultStep);
        // Events are counted and not kept, so the test has no growing list of its own to add to
        // the allocations.
        world.DispatchEvents([&told](const PhysicsEvent&) { ++told; });
    };
    for (int n = 0; n < 400; ++n) step(n);  // the lists grow to what the crowd needs
    // Counting starts after the first 400 steps, which are allowed to allocate.
    testsupport::AllocationScope steady;
    int before = told;
    for (int n = 400; n < 800; ++n) step(n);
    // Without this, a crowd that had stopped making events would pass the allocation check for
    // nothing.
    EXPECT_GT(told - before, 100) << "the crowd kept changing";
    EXPECT_EQ(steady.Allocations(), 0u);
}

}  // namespace
}  // namespace physics_test
