#include "engine/physics/OverlapCollector.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

namespace {

ColliderId IdOf(const b2Fixture& f) {
    return static_cast<ColliderId>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

// More than b2TestOverlap's tolerance (10 b2_epsilon): shapes apart by more than the shape
// test's tolerance are apart by their tight boxes too.
constexpr float kSlack = 1e-4f;

// Within this of touching, the answer is left to Box2D's own test, so that it is that test's.
constexpr float kUnsure = 1e-3f;

// How far the circle's shape lies outside the polygon's, skins included (negative: they
// overlap), found as b2CollidePolygonAndCircle finds the nearest feature: the edge the centre
// is farthest outside of, or a corner of it. With the centre inside, a depth that is at least
// the radii. A circle is the one shape of most fixtures in play (customers, keeper).
float CircleGap(const b2CircleShape& circle, const b2Transform& circleAt,
                const b2PolygonShape& polygon, const b2Transform& polygonAt) {
    b2Vec2 c = b2MulT(polygonAt, b2Mul(circleAt, circle.m_p));
    float separation = -b2_maxFloat;
    int edge = 0;
    for (int i = 0; i < polygon.m_count; ++i) {
        float s = b2Dot(polygon.m_normals[i], c - polygon.m_vertices[i]);
        if (s > separation) {
            separation = s;
            edge = i;
        }
    }
    float radii = circle.m_radius + polygon.m_radius;
    if (separation <= 0) return separation - radii;
    const b2Vec2& v1 = polygon.m_vertices[edge];
    const b2Vec2& v2 = polygon.m_vertices[edge + 1 < polygon.m_count ? edge + 1 : 0];
    if (b2Dot(c - v1, v2 - v1) <= 0) return b2Distance(c, v1) - radii;
    if (b2Dot(c - v2, v1 - v2) <= 0) return b2Distance(c, v2) - radii;
    return separation - radii;
}

}  // namespace

bool OverlapCollector::ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b,
                                     int childB) {
    return ShapesOverlap(*a.GetShape(), childA, a.GetBody()->GetTransform(), *b.GetShape(), childB,
                         b.GetBody()->GetTransform());
}

bool OverlapCollector::ShapesOverlap(const b2Shape& a, int childA, const b2Transform& at,
                                     const b2Shape& b, int childB, const b2Transform& bt) {
    const b2Shape::Type ta = a.GetType(), tb = b.GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        // Two circles are apart or together by the distance of their centres.
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        float gap = b2Distance(b2Mul(at, ca.m_p), b2Mul(bt, cb.m_p)) - ca.m_radius - cb.m_radius;
        if (gap > kUnsure) return false;
        if (gap < -kUnsure) return true;
    } else if ((ta == b2Shape::e_circle && tb == b2Shape::e_polygon) ||
               (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)) {
        // Apart or together by the gap to the nearest edge or corner.
        bool circleFirst = ta == b2Shape::e_circle;
        const auto& circle = static_cast<const b2CircleShape&>(circleFirst ? a : b);
        const auto& polygon = static_cast<const b2PolygonShape&>(circleFirst ? b : a);
        float gap = CircleGap(circle, circleFirst ? at : bt, polygon, circleFirst ? bt : at);
        if (gap > kUnsure) return false;
        if (gap < -kUnsure) return true;
    }
    return b2TestOverlap(&a, childA, &b, childB, at, bt);
}

void OverlapCollector::FromContacts(b2World& world, std::vector<TouchingPairs::Pair>& out) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture& a = *c->GetFixtureA();
        b2Fixture& b = *c->GetFixtureB();
        bool trigger = a.IsSensor() || b.IsSensor();
        // Box2D refreshes IsTouching at the start of a step, before bodies move, so triggers are
        // tested again where the step left them.
        bool touching = trigger ? ShapesOverlap(a, c->GetChildIndexA(), b, c->GetChildIndexB())
                                : c->IsTouching();
        if (touching) out.push_back(TouchingPairs::Pair::Of(IdOf(a), IdOf(b), trigger));
    }
}

void OverlapCollector::FromGrid(const std::vector<b2Body*>& dynamicBodies, const FloorGrid& grid,
                                std::vector<TouchingPairs::Pair>& out) {
    for (const b2Body* body : dynamicBodies) {
        if (!body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            box.lowerBound -= b2Vec2(kSlack, kSlack);
            box.upperBound += b2Vec2(kSlack, kSlack);
            grid.Query(box, [&](const FloorGrid::Part& part) {
                if (!part.OwnedHere() || !part.Active()) return;
                if (ShapesOverlap(*f->GetShape(), 0, body->GetTransform(), part.Shape(), 0,
                                  part.Pose()))
                    out.push_back(TouchingPairs::Pair::Of(IdOf(*f), part.id, true));
            });
        }
    }
}

}  // namespace engine
