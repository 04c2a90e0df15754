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
