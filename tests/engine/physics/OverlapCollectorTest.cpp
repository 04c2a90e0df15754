#include "engine/physics/OverlapCollector.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

// Whether two shapes overlap is answered quickly for circles with circles and with polygons,
// and must be exactly what Box2D's own shape test says, touching or all but touching included.
namespace {

using engine::OverlapCollector;

struct Shapes {
    b2World world{b2Vec2(0, 0)};
    b2Body* Place(b2Vec2 at, float angle) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = at;
        def.angle = angle;
        return world.CreateBody(&def);
    }
    b2Fixture* Circle(b2Vec2 at, float radius) {
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        return Place(at, 0)->CreateFixture(&def);
    }
    b2Fixture* Box(b2Vec2 at, float angle, float halfX, float halfY) {
        b2PolygonShape shape;
        shape.SetAsBox(halfX, halfY);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        return Place(at, angle)->CreateFixture(&def);
    }
};

bool Box2DSays(const b2Fixture& a, const b2Fixture& b) {
    return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

TEST(ShapesOverlap, AgreesWithBox2DForCirclesAndBoxesNearAndFar) {
    Shapes s;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-3, 3), size(0.1f, 1.5f), turn(-3.2f, 3.2f);
    int together = 0, apart = 0;
    for (int i = 0; i < 4000; ++i) {
        b2Fixture* first = s.Circle({place(random), place(random)}, size(random));
        b2Fixture* second =
            i % 2 ? s.Circle({place(random), place(random)}, size(random))
                  : s.Box({place(random), place(random)}, turn(random), size(random), size(random));
        bool expected = Box2DSays(*first, *second);
        EXPECT_EQ(OverlapCollector::ShapesOverlap(*first, 0, *second, 0), expected) << i;
        EXPECT_EQ(OverlapCollector::ShapesOverlap(*second, 0, *first, 0), expected) << i;
        (expected ? together : apart)++;
    }
    EXPECT_GT(together, 500);
    EXPECT_GT(apart, 500);
}

// Just touching, a hair apart and a hair inside: where the quick answer hands over.
TEST(ShapesOverlap, AgreesWithBox2DAtTheEdge) {
    Shapes s;
    const float gaps[] = {-2e-3f, -1e-3f, -1e-4f, 0, 1e-5f, 1e-4f, 1e-3f, 2e-3f};
    for (float gap : gaps) {
        b2Fixture* a = s.Circle({0, 0}, 0.5f);
        b2Fixture* b = s.Circle({1 + gap, 0}, 0.5f);
        EXPECT_EQ(OverlapCollector::ShapesOverlap(*a, 0, *b, 0), Box2DSays(*a, *b)) << gap;
        // A box's side, its skin included, `gap` from the circle.
        b2Fixture* box = s.Box({0.5f + 1 + b2_polygonRadius + gap, 0}, 0, 1, 1);
        EXPECT_EQ(OverlapCollector::ShapesOverlap(*a, 0, *box, 0), Box2DSays(*a, *box)) << gap;
        // And its corner, diagonally.
        float d = (0.5f + b2_polygonRadius + gap) / std::sqrt(2.f);
        b2Fixture* corner = s.Box({d + 1, d + 1}, 0, 1, 1);
        EXPECT_EQ(OverlapCollector::ShapesOverlap(*a, 0, *corner, 0), Box2DSays(*a, *corner))
            << gap;
    }
}

}  // namespace
