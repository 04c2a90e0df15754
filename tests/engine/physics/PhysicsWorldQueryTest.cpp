/*
 * Checks what overlap and ray queries report about colliders placed at known spots. Two
 * parameterized suites probe the outline of one turned shape with small circles, each just inside
 * or just outside it. The Overlap fixture then lays out four boxes in SetUp, and its tests query
 * them for order, filtering, disabled colliders, reuse of the result list and ray hits. The
 * expected ids and distances follow from that layout, so moving a box means working them out
 * again.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using engine::CapsuleAxis;
using engine::CapsuleShape;
using engine::ColliderRef;
using engine::QueryFilter;
using engine::QueryKinds;

// Keeps the order of the results, so comparing the tags also checks the order of the hits.
std::vector<std::string> Tags(const std::vector<ColliderRef>& found) {
    std::vector<std::string> tags;
    for (const ColliderRef& c : found) tags.push_back(c.tag);
    return tags;
}

// One collider at a time, probed with small circles on both sides of its outline.
struct ProbeCase {
    const char* name;
    Vector3 point;
    float radius;
    bool found;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProbeCase; a failure then shows the case name instead of raw bytes.
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

// A 2 x 2 box turned 45 degrees: its corners point along the axes, at distance 1.414.
class RotatedBoxOverlap : public PhysicsTestWorld,
                          public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(RotatedBoxOverlap, FindsTheBoxOnlyWhereItIs) {
    const ProbeCase& c = GetParam();
    Box(Body(BodyType::Static, {0, 0, 0}), {2, 1, 2}, false, "Bed", 45);
    EXPECT_EQ(world.OverlapCircle(c.point, c.radius).size(), c.found ? 1u : 0u);
}

// A probe hits when its centre lies within its radius of the outline. On x the corner is at 1.414,
// so 1.46 - 0.02 = 1.44 misses and 1.6 - 0.2 = 1.4 hits, even at y = 7 because height plays no
// part. On the diagonal the edge is at distance 1: (0.9, 0.9) is 1.273 away, still 1.223 after its
// radius, and misses, while (0.68, 0.68) is 0.962 away and hits.
INSTANTIATE_TEST_SUITE_P(
    Probes, RotatedBoxOverlap,
    ::testing::Values(ProbeCase{"NearTheCornerOnXInside", {1.35f, 0, 0}, 0.02f, true},
                      ProbeCase{"BeyondTheCornerOnX", {1.46f, 0, 0}, 0.02f, false},
                      ProbeCase{"RadiusReachesTheCorner", {1.6f, 7, 0}, 0.2f, true},
                      ProbeCase{"WhereAnUnturnedBoxWouldBe", {0.9f, 0, 0.9f}, 0.05f, false},
                      ProbeCase{"JustInsideTheTurnedEdge", {0.68f, 0, 0.68f}, 0.02f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A capsule lying along x in a body turned 90 degrees runs along z: a stadium from above.
class LyingCapsuleOverlap : public PhysicsTestWorld,
                            public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(LyingCapsuleOverlap, IsAStadium) {
    const ProbeCase& c = GetParam();
    ColliderDesc desc;
    // The length of 3 includes the round ends: the tips are at 1.5 from the centre and the
    // straight part ends at 1.
    desc.shape = CapsuleShape{0.5f, 3, CapsuleAxis::X, {}};
    world.AddCollider(Body(BodyType::Static, {0, 0, 0}, 90), desc);
    EXPECT_EQ(world.OverlapCircle(c.point, c.radius).size(), c.found ? 1u : 0u);
}

// The rounded corner case is measured from the cap centre at z = 1: (0.45, 1.4) lies 0.602 from
// it, and 0.582 after the probe radius is still more than 0.5. At z = 0.9 the side is straight, so
// x = 0.45 is inside. The last probe would hit if the body's turn were ignored.
INSTANTIATE_TEST_SUITE_P(
    Probes, LyingCapsuleOverlap,
    ::testing::Values(ProbeCase{"TipInside", {0, 0, 1.45f}, 0.02f, true},
                      ProbeCase{"BeyondTheTip", {0, 0, 1.56f}, 0.02f, false},
                      ProbeCase{"CornerOfTheBoundsIsRounded", {0.45f, 0, 1.4f}, 0.02f, false},
                      ProbeCase{"SideOfTheStraightPart", {0.45f, 0, 0.9f}, 0.02f, true},
                      ProbeCase{"NotAcrossTheOtherAxis", {1.2f, 0, 0}, 0.02f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Beds, a desk trigger and a wall near the keeper.
class Overlap : public PhysicsTestWorld {
  protected:
    ColliderId bedFar, desk, bedNear, wall;

    // The order of creation is what the ordering test expects back. A circle of radius 2 at the
    // origin reaches both beds, whose near faces are at x = 1.5 and x = -0.5, and the desk, which
    // starts at z = 1, but not the wall, whose near face is at z = -7.5.
    void SetUp() override {
        bedFar = Box(Body(BodyType::Static, {2, 0, 0}), {1, 1, 2}, false, "Bed");
        desk = Box(Body(BodyType::Static, {0, 0, 1.5f}), {1, 1, 1}, true, "Desk");
        bedNear = Box(Body(BodyType::Static, {-1, 0, 0}), {1, 1, 2}, false, "Bed");
        wall = Box(Body(BodyType::Static, {0, 0, -8}), {10, 1, 1}, false, "Wall");
    }
};

TEST_F(Overlap, FindsEachColliderOnceInCreationOrder) {
    std::vector<ColliderRef> found = world.OverlapCircle({0, 0, 0}, 2);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].id, bedFar);
    EXPECT_EQ(found[1].id, desk);
    EXPECT_EQ(found[2].id, bedNear);
    EXPECT_TRUE(found[1].isTrigger);
}

TEST_F(Overlap, FiltersByKindAndTag) {
    EXPECT_EQ(Tags(world.OverlapCircle({0, 0, 0}, 2, QueryFilter::Triggers())),
              std::vector<std::string>{"Desk"});
    EXPECT_EQ(Tags(world.OverlapCircle({0, 0, 0}, 2, QueryFilter::Solids())),
              (std::vector<std::string>{"Bed", "Bed"}));
    EXPECT_EQ(world.OverlapCircle({0, 0, 0}, 2, QueryFilter::Tagged("Bed")).size(), 2u);
    // Kind and tag must both match: the beds carry the tag but are solid, and the desk is a
    // trigger with another tag.
    EXPECT_TRUE(
        world.OverlapCircle({0, 0, 0}, 2, QueryFilter::Tagged("Bed", QueryKinds::TriggersOnly))
            .empty());
}

TEST_F(Overlap, SkipsSwitchedOffColliders) {
    // One collider is switched off directly and the other through its body; either way the query
    // must pass it over.
    world.SetColliderEnabled(bedFar, false);
    world.SetBodyEnabled(world.GetCollider(desk)->body, false);
    std::vector<ColliderRef> found = world.OverlapCircle({0, 0, 0}, 2);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, bedNear);
}

TEST_F(Overlap, AKeptListIsRefilledInPlace) {
    std::vector<ColliderRef> found;
    world.OverlapCircle({0, 0, 0}, 2, found);
    ASSERT_EQ(found.size(), 3u);
    // Taken while the list is at its largest, so the later refills fit the same storage and the
    // pointer can be compared at the end.
    const ColliderRef* storage = found.data();

    // A smaller result, then none, then the first again: always the list it was given.
    world.OverlapCircle({0, 0, 0}, 2, found, QueryFilter::Triggers());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, desk);
    world.OverlapCircle({0, 0, 20}, 1, found);
    EXPECT_TRUE(found.empty());
    world.OverlapCircle({0, 0, 0}, 2, found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[2].id, bedNear);
    EXPECT_EQ(found.data(), storage) << "no new storage once the list is large enough";

    engine::LogCapture log;
    // The list still holds three hits from the call before, so finding it empty proves that the
    // rejected query cleared it.
    world.OverlapCircle({0, 0, 0}, -1, found);
    EXPECT_TRUE(found.empty()) << "a bad radius leaves no stale result behind";
    EXPECT_EQ(log.Count("is not a length"), 1) << log.Text();
}

TEST_F(Overlap, ARayHitsTheFirstColliderItMeets) {
    auto hit = world.RayCast({-5, 0.5f, 0}, {1, 0, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.id, bedNear);
    // The near bed is 1 wide around x = -1, so its face is at -1.5, which is 3.5 from the start at
    // -5. The limit of 3.4 further down stops just short of that face.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, -1.5f, 1e-3f);
    EXPECT_EQ(hit->point.y, 0.5f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);

    EXPECT_FALSE(world.RayCast({-5, 0, 0}, {1, 0, 0}, 3.4f).has_value()) << "too short";
    EXPECT_FALSE(world.RayCast({-5, 0, 0}, {-1, 0, 0}, 20).has_value()) << "wrong way";
    EXPECT_FALSE(world.RayCast({-5, 0, 0}, {0, 3, 0}, 20).has_value()) << "straight up";
}

TEST_F(Overlap, ARayLooksThroughWhatTheFilterSkips) {
    // Going down z from 5, the ray meets the desk at z = 2 and the wall at z = -7.5. At x = 0 it
    // passes between the beds, so the filter alone decides which of the two is hit.
    auto hit = world.RayCast({0, 0, 5}, {0, 0, -1}, 20, QueryFilter::Solids());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.id, wall) << "past the desk trigger";
    EXPECT_EQ(world.RayCast({0, 0, 5}, {0, 0, -1}, 20)->collider.id, desk);
    EXPECT_EQ(world.RayCast({-5, 0, 0}, {1, 0, 0}, 20, QueryFilter::Tagged("Bed"))->collider.id,
              bedNear);
    // Starting inside the near bed, the ray only meets the far one.
    EXPECT_EQ(world.RayCast({-1, 0, 0}, {1, 0, 0}, 20)->collider.id, bedFar);
}

}  // namespace
}  // namespace physics_test
