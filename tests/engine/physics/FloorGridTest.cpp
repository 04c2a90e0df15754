/*
 * Compares the grid's box queries with a plain scan over every part. Scene keeps the Box2D world,
 * the grid and a map of the live parts, and a part goes into both grid and map through Scene::Add.
 * The random test queries after the first fill and again after each round of moving, removing and
 * adding; the last test uses fixed parts at extreme distances and sizes. Whoever moves a body must
 * call Place for its part before the next query.
 */
#include "engine/physics/FloorGrid.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

// The floor grid's answer to a box query must be exactly the parts whose boxes meet it, each
// once, however the parts are spread over its cells: small and large, near and far, moved,
// removed and added again.
namespace {

using engine::ColliderId;
using engine::FloorGrid;

struct Scene {
    // Declared before the grid and so destroyed after it: the grid's parts point to bodies that
    // this world owns.
    b2World world{b2Vec2(0, 0)};
    FloorGrid grid;
    std::map<FloorGrid::PartId, b2Body*> bodies;

    b2Body* NewBody(b2Vec2 at, float angle) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = at;
        def.angle = angle;
        return world.CreateBody(&def);
    }
    // Alternately a fixture Box2D holds and a shape of the grid's own.
    FloorGrid::PartId Add(b2Body* body, const FloorGrid::OwnShape& shape, int i) {
        FloorGrid::PartId p;
        if (i % 2) {
            b2FixtureDef def;
            def.shape = &FloorGrid::ShapeOf(shape);
            // CreateFixture clones the shape, so the fixture doesn't depend on the caller's one
            // living on.
            p = grid.AddFixture(static_cast<ColliderId>(i + 1), *body->CreateFixture(&def));
        } else {
            p = grid.AddShape(static_cast<ColliderId>(i + 1), *body, shape, true);
        }
        bodies[p] = body;
        return p;
    }
};

// Boxes that only share an edge count as meeting, because the comparisons are strict.
bool Meet(const b2AABB& a, const b2AABB& b) {
    return !(b.lowerBound.x > a.upperBound.x || b.lowerBound.y > a.upperBound.y ||
             a.lowerBound.x > b.upperBound.x || a.lowerBound.y > b.upperBound.y);
}

// Worked out afresh from the body's present transform, to hold against the box stored in the part.
b2AABB BoxOf(const FloorGrid::Part& part) {
    b2AABB box;
    part.Shape().ComputeAABB(&box, part.body->GetTransform(), 0);
    return box;
}

void ExpectExactAnswers(const Scene& s, std::mt19937& random, int queries) {
    std::uniform_real_distribution<float> place(-40, 40), size(0.01f, 6);
    for (int q = 0; q < queries; ++q) {
        b2Vec2 low(place(random), place(random));
        b2AABB box{low, low + b2Vec2(size(random), size(random))};
        if (q % 50 == 0) box = {b2Vec2(-1e4f, -1e4f), b2Vec2(1e4f, 1e4f)};  // the whole floor
        std::vector<FloorGrid::PartId> expected, got;
        for (const auto& [p, body] : s.bodies) {
            const FloorGrid::Part& part = s.grid.Get(p);
            // A part whose body moved without a Place after it would fail here, before its stale
            // box could spoil the expected list.
            ASSERT_EQ(part.box.lowerBound, BoxOf(part).lowerBound) << "placed where it is";
            if (Meet(box, part.box)) expected.push_back(p);
        }
        s.grid.Query(box, [&](const FloorGrid::Part& part) {
            // The callback gets a part without its id, so the id is found by comparing addresses
            // with what Get returns.
            for (const auto& [p, body] : s.bodies)
                if (&s.grid.Get(p) == &part) got.push_back(p);
        });
        // Only the order is evened out: a part reported twice stays in the list twice and fails
        // the comparison. The expected ids already rise, as they come from a map.
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "query " << q;
    }
}

TEST(FloorGrid, AnswersExactlyThePartsWhoseBoxesMeetTheQuery) {
    Scene s;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-30, 30), small(0.05f, 1.5f), turn(-3.2f, 3.2f);
    std::uniform_real_distribution<float> large(5, 60);
    for (int i = 0; i < 300; ++i) {
        b2Body* body = s.NewBody({place(random), place(random)}, turn(random));
        FloorGrid::OwnShape shape;
        if (i % 3 == 0) {
            b2CircleShape circle;
            circle.m_radius = small(random);
            shape = circle;
        } else {
            // Every tenth one a zone or floor over many cells.
            bool wide = i % 10 == 1;
            b2PolygonShape box;
            // SetAsBox takes half sizes, so a wide box measures 10 to 120 along each side before
            // it is turned.
            box.SetAsBox(wide ? large(random) : small(random),
                         wide ? large(random) : small(random));
            shape = box;
        }
        s.Add(body, shape, i);
    }
    ExpectExactAnswers(s, random, 400);

    // Walkers: every part moves a little (crossing cells or not), some far, and some go.
    std::uniform_real_distribution<float> step(-0.6f, 0.6f);
    for (int round = 0; round < 5; ++round) {
        std::vector<FloorGrid::PartId> gone;
        for (auto& [p, body] : s.bodies) {
            b2Vec2 at = body->GetPosition() + b2Vec2(step(random), step(random));
            // The far ones land up to 90 from the centre, beyond the reach of the ordinary
            // queries, which start within 40 and are at most 6 wide.
            if (p % 37 == static_cast<FloorGrid::PartId>(round)) at = {place(random) * 3, 0};
            body->SetTransform(at, body->GetAngle() + step(random));
            s.grid.Place(p);
            if (p % 11 == static_cast<FloorGrid::PartId>(round)) gone.push_back(p);
        }
        // Removed only after the loop, since erasing from the map while walking it would
        // invalidate the loop's iterator.
        for (FloorGrid::PartId p : gone) {
            s.grid.Remove(p);
            s.bodies.erase(p);
        }
        // New ones take the freed parts.
        for (size_t i = 0; i < gone.size(); ++i) {
            b2CircleShape circle;
            circle.m_radius = small(random);
            s.Add(s.NewBody({place(random), place(random)}, 0), circle, static_cast<int>(i));
        }
        ExpectExactAnswers(s, random, 200);
    }
}

TEST(FloorGrid, PartsFarOutOrWiderThanTheGridAreFound) {
    Scene s;
    b2CircleShape circle, huge;
    circle.m_radius = 0.5f;
    huge.m_radius = 1e5f;
    FloorGrid::PartId far = s.Add(s.NewBody({1e9f, 0}, 0), circle, 0);
    FloorGrid::PartId wide = s.Add(s.NewBody({0, 0}, 0), huge, 1);
    FloorGrid::PartId near = s.Add(s.NewBody({0, 0}, 0), circle, 2);
    auto query = [&](b2AABB box) {
        std::vector<FloorGrid::PartId> got;
        s.grid.Query(box, [&](const FloorGrid::Part& part) {
            for (FloorGrid::PartId p : {far, wide, near})
                if (&s.grid.Get(p) == &part) got.push_back(p);
        });
        std::sort(got.begin(), got.end());
        return got;
    };
    // Floats near 1e9 are 64 apart, so adding or subtracting 1 changes nothing: the query has no
    // width in x, and the part is found because touching counts.
    EXPECT_EQ(query({b2Vec2(1e9f - 1, -1), b2Vec2(1e9f + 1, 1)}), std::vector{far});
    EXPECT_EQ(query({b2Vec2(-1, -1), b2Vec2(1, 1)}), (std::vector{wide, near}));
    EXPECT_EQ(query({b2Vec2(5, 5), b2Vec2(6, 6)}), std::vector{wide});
    // The result is sorted, so this order also needs ids that rise in the order the parts were
    // added.
    EXPECT_EQ(query({b2Vec2(-1e8f, -1e8f), b2Vec2(1e10f, 1e8f)}), (std::vector{far, wide, near}));
}

}  // namespace
