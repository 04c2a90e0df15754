#include "engine/physics/OverlapCollector.h"

#include <box2d/box2d.h>

namespace engine {

namespace {

ColliderId IdOf(b2Fixture& f) {
    return static_cast<ColliderId>(f.GetUserData().pointer);
}

}  // namespace

bool OverlapCollector::ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b,
                                     int childB) {
    // Two circles (the customers, the keeper, the waiters) are apart or together by the
    // distance of their centres; only a pair within rounding of touching goes to the general
    // test, so that the answer is the general test's.
    if (a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_circle) {
        const auto& ca = static_cast<const b2CircleShape&>(*a.GetShape());
        const auto& cb = static_cast<const b2CircleShape&>(*b.GetShape());
        b2Vec2 pa = b2Mul(a.GetBody()->GetTransform(), ca.m_p);
        b2Vec2 pb = b2Mul(b.GetBody()->GetTransform(), cb.m_p);
        float gap = b2Distance(pa, pb) - ca.m_radius - cb.m_radius;
        constexpr float kUnsure = 1e-3f;
        if (gap > kUnsure) return false;
        if (gap < -kUnsure) return true;
    }
    return b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

void OverlapCollector::FromContacts(b2World& world, std::vector<TouchingPairs::Pair>& out) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture& a = *c->GetFixtureA();
        b2Fixture& b = *c->GetFixtureB();
        bool trigger = a.IsSensor() || b.IsSensor();
        bool touching = trigger ? ShapesOverlap(a, c->GetChildIndexA(), b, c->GetChildIndexB())
                                : c->IsTouching();
        if (touching) out.push_back(TouchingPairs::Pair::Of(IdOf(a), IdOf(b), trigger));
    }
}

}  // namespace engine
