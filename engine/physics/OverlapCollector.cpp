/*
 * Gathers the collider pairs that touch after a world step and appends them to the caller's list,
 * which is not emptied here. One pass walks Box2D's contact list; the other queries the broad
 * phase around every fixture of each enabled kinematic body and tests what it finds shape against
 * shape. Fixture user data carries the collider id that both passes put into the pairs.
 */
#include "engine/physics/OverlapCollector.h"

#include <box2d/box2d.h>

namespace engine {

namespace {

ColliderId IdOf(b2Fixture& f) {
    return static_cast<ColliderId>(f.GetUserData().pointer);
}

bool ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB) {
    return b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

// Collects, for one kinematic fixture, the fixtures it overlaps on bodies Box2D ignores.
class KinematicQuery : public b2QueryCallback {
  public:
    KinematicQuery(b2Fixture& fixture, std::vector<TouchingPairs::Pair>& out)
        : fixture_(fixture), body_(*fixture.GetBody()), out_(out) {}

    bool ReportFixture(b2Fixture* other) override {
        b2Body& otherBody = *other->GetBody();
        if (&otherBody == &body_) return true;
        if (otherBody.GetType() == b2_dynamicBody) return true;  // Box2D has this pair
        // Two kinematic bodies: only the one with the lower id checks the pair.
        if (otherBody.GetType() == b2_kinematicBody &&
            otherBody.GetUserData().pointer < body_.GetUserData().pointer) {
            // With body ids 3 and 7, the query for 7 stops here on meeting 3, while the query for
            // 3 goes on to test 7.
            return true;
        }
        if (ShapesOverlap(fixture_, 0, *other, 0)) {
            bool trigger = fixture_.IsSensor() || other->IsSensor();
            out_.push_back(TouchingPairs::Pair::Of(IdOf(fixture_), IdOf(*other), trigger));
        }
        return true;
    }

  private:
    b2Fixture& fixture_;
    b2Body& body_;
    std::vector<TouchingPairs::Pair>& out_;
};

}  // namespace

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

void OverlapCollector::FromKinematic(b2World& world, const std::vector<b2Body*>& kinematicBodies,
                                     std::vector<TouchingPairs::Pair>& out) {
    for (b2Body* body : kinematicBodies) {
        // A disabled body has no broad-phase proxies, so GetAABB(0) below would have no box to
        // return.
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            KinematicQuery query(*f, out);
            world.QueryAABB(&query, f->GetAABB(0));
        }
    }
}

}  // namespace engine
