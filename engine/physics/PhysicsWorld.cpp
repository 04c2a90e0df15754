#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/FloorGrid.h"
#include "engine/physics/FloorPlane.h"
#include "engine/physics/IdTable.h"
#include "engine/physics/KinematicOverlaps.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/TouchingPairs.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// A stale handle is usually used again every step: one line per call and kind is enough.
void Complain(const char* call, const char* what, std::uint32_t id) {
    std::string key = std::string("PhysicsWorld::") + call + ": no " + what;
    Log::Once(key, LogLevel::Error, "%s %u", key.c_str(), id);
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Body {
        b2Body* body = nullptr;
        BodyType type = BodyType::Static;
        float y = 0;
        bool moved = false;  // on the moved list for the next step
        std::vector<ColliderId> colliders;
    };
    struct Collider {
        BodyId body = BodyId::None;
        ColliderDesc desc;
        bool enabled = true;
        // Present exactly while `enabled`: the fixtures Box2D holds, and on a static or
        // kinematic body the grid's parts (for its fixtures, or for a trigger, in their place).
        std::vector<b2Fixture*> fixtures;
        std::vector<FloorGrid::PartId> parts;
    };

    b2World world{b2Vec2(0, 0)};
    IdTable<BodyId, Body> bodies;
    IdTable<ColliderId, Collider> colliders;
    std::vector<b2Body*> kinematicBodies;  // in creation order
    std::vector<b2Body*> dynamicBodies;    // in creation order
    FloorGrid grid;
    // The touching pairs: those with a dynamic body, from Box2D's contacts, and the others.
    TouchingPairs contactPairs;
    KinematicOverlaps kinematicPairs;
    // Static and kinematic bodies placed, switched on or given colliders since the last step:
    // only around them can a pair of the others start or end.
    std::vector<b2Body*> moved;
    std::vector<b2Body*> carried;  // kinematic bodies that this step's velocity moves
    std::vector<PhysicsEvent> pending;
    std::vector<PhysicsEvent> spareEvents;  // the other buffer of the dispatch
    // Lists kept between steps and calls, so that steady play allocates nothing.
    std::vector<TouchingPairs::Pair> contactsNow, removed;
    TouchingPairs::Changes changes;
    std::vector<ColliderId> overlapIds;
    std::vector<FloorGrid::PartId> movedParts;
    // Whether anything Box2D simulates may have changed since its last step: a body made,
    // destroyed, switched, placed or given a velocity, a fixture made or destroyed.
    bool simulationChanged = true;
    // The last step Box2D ran found it at rest (see Still()), so that another one would
    // change nothing: all is where that step left it.
    bool settled = false;
    float settledStep = 0;
    bool skipStillSteps = true;

    // Nothing that Box2D's step could move: no changes, every dynamic body without velocity
    // and touching no solid (so no contact pushes it), no kinematic body carried.
    bool Still() const {
        if (simulationChanged || !carried.empty()) return false;
        for (const b2Body* body : dynamicBodies) {
            if (body->IsEnabled() &&
                (body->GetLinearVelocity() != b2Vec2_zero || body->GetAngularVelocity() != 0))
                return false;
        }
        for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
                return false;
        }
        return true;
    }
    std::uint32_t lastBodyId = 0;
    std::uint32_t lastColliderId = 0;

    Impl() {
        world.SetAllowSleeping(false);
        // Nothing applies forces, so there are none to clear after each step.
        world.SetAutoClearForces(false);
        // Room for a busy step's events and pairs, made with the world rather than as play
        // first gets that busy.
        pending.reserve(kEventsReserved);
        spareEvents.reserve(kEventsReserved);
        removed.reserve(kPairsReserved);
        carried.reserve(kPairsReserved);
        movedParts.reserve(kPairsReserved);
        changes.ended.reserve(kPairsReserved);
        changes.started.reserve(kPairsReserved);
    }
    static constexpr size_t kEventsReserved = 128;
    static constexpr size_t kPairsReserved = 64;

    Body* FindBody(BodyId id, const char* call) {
        if (Body* body = bodies.Find(id)) return body;
        Complain(call, "body", static_cast<std::uint32_t>(id));
        return nullptr;
    }
    const Body* FindBody(BodyId id, const char* call) const {
        return const_cast<Impl*>(this)->FindBody(id, call);
    }
    Collider* FindCollider(ColliderId id, const char* call) {
        if (Collider* c = colliders.Find(id)) return c;
        Complain(call, "collider", static_cast<std::uint32_t>(id));
        return nullptr;
    }
    const Collider* FindCollider(ColliderId id, const char* call) const {
        return const_cast<Impl*>(this)->FindCollider(id, call);
    }

    ColliderRef RefOf(ColliderId id) const {
        const Collider& c = colliders.At(id);
        return {id, c.body, c.desc.owner, c.desc.tag, c.desc.isTrigger};
    }

    void Queue(const TouchingPairs::Pair& pair, bool started) {
        PhysicsEventType type =
            pair.trigger
                ? (started ? PhysicsEventType::TriggerEntered : PhysicsEventType::TriggerLeft)
                : (started ? PhysicsEventType::ContactStarted : PhysicsEventType::ContactEnded);
        ColliderRef a = RefOf(pair.a);
        ColliderRef b = RefOf(pair.b);
        pending.push_back({type, a, b, false});
        pending.push_back({type, std::move(b), std::move(a), false});
    }

    // Ends every pair the collider is in, now, so nothing stays "inside" something that left.
    void EndPairsOf(ColliderId id) {
        removed.clear();
        contactPairs.RemoveAll(id, removed);
        size_t fromContacts = removed.size();
        kinematicPairs.RemoveAll(id, removed);
        if (fromContacts > 0 && fromContacts < removed.size()) TouchingPairs::Sort(removed);
        for (const TouchingPairs::Pair& pair : removed) Queue(pair, false);
    }

    void SwitchOffCollider(ColliderId id, Collider& c) {
        if (!c.enabled) return;
        EndPairsOf(id);
        for (FloorGrid::PartId p : c.parts) grid.Remove(p);
        c.parts.clear();
        if (!c.fixtures.empty()) simulationChanged = true;
        FixtureBuilder::Destroy(*bodies.At(c.body).body, c.fixtures);
        c.enabled = false;
    }

    // A trigger of a static or kinematic body lives in the grid alone; everything else is
    // Box2D's, and what is not on a dynamic body is in the grid too.
    void SwitchOnCollider(ColliderId id, Collider& c, Body& body) {
        c.parts.clear();
        c.fixtures.clear();
        if (body.type != BodyType::Dynamic && c.desc.isTrigger) {
            FixtureBuilder::Shapes shapes;
            FixtureBuilder::MakeShapes(c.desc.shape, shapes);
            for (int i = 0; i < shapes.count; ++i)
                c.parts.push_back(grid.AddShape(id, *body.body, shapes.shapes[i], true));
        } else {
            FixtureBuilder::Build(*body.body, c.desc, id, c.fixtures);
            simulationChanged = true;
            if (body.type != BodyType::Dynamic)
                for (b2Fixture* f : c.fixtures) c.parts.push_back(grid.AddFixture(id, *f));
        }
        c.enabled = true;
        MarkMoved(body);
    }

    // After the body was placed by hand.
    void Placed(Body& body) {
        PlaceParts(body);
        MarkMoved(body);
        if (Simulated(body)) simulationChanged = true;
    }

    // Whether Box2D's step may depend on where the body is or whether it is on: a static or
    // kinematic body Box2D holds no fixture of (one with triggers only) stays out of it.
    static bool Simulated(const Body& body) {
        return body.type == BodyType::Dynamic || body.body->GetFixtureList();
    }

    // Files the body's parts where it is now.
    void PlaceParts(const Body& body) {
        for (ColliderId id : body.colliders)
            for (FloorGrid::PartId p : colliders.At(id).parts) grid.Place(p);
    }

    // The pairs of a body that Box2D leaves to us are looked at again after the next step.
    void MarkMoved(Body& body) {
        if (body.moved || body.type == BodyType::Dynamic) return;
        body.moved = true;
        moved.push_back(body.body);
    }
    Body& BodyOf(b2Body& b) { return bodies.At(static_cast<BodyId>(b.GetUserData().pointer)); }

    // Any other kind lets both triggers and solids through, and a filter without a tag accepts all
    // tags.
    bool Passes(const Collider& c, const QueryFilter& filter) const {
        if (filter.kinds == QueryKinds::TriggersOnly && !c.desc.isTrigger) return false;
        if (filter.kinds == QueryKinds::SolidsOnly && c.desc.isTrigger) return false;
        return filter.tag.empty() || c.desc.tag == filter.tag;
    }

    const Collider& ColliderOf(b2Fixture& f) const {
        return colliders.At(static_cast<ColliderId>(f.GetUserData().pointer));
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Destructor and moves are defined here because unique_ptr needs the complete Impl to delete it. A
// moved-from world has no Impl and can only be destroyed or assigned to.
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

// ---- Bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    BodyId id = static_cast<BodyId>(++impl_->lastBodyId);
    b2BodyDef def;
    def.type = ToB2(desc.type);
    def.position = FloorPlane::ToB2(desc.position);
    def.angle = FloorPlane::ToB2Angle(desc.yawDegrees);
    def.fixedRotation = desc.fixedRotation;
    def.linearDamping = desc.linearDamping;
    def.angularDamping = 0;
    def.allowSleep = false;
    def.enabled = desc.enabled;
    def.userData.pointer = static_cast<uintptr_t>(id);
    Impl::Body body;
    body.body = impl_->world.CreateBody(&def);
    impl_->simulationChanged = true;
    body.type = desc.type;
    body.y = desc.position.y;
    if (desc.type == BodyType::Kinematic) impl_->kinematicBodies.push_back(body.body);
    if (desc.type == BodyType::Dynamic) impl_->dynamicBodies.push_back(body.body);
    impl_->bodies.Emplace(id, std::make_unique<Impl::Body>(std::move(body)));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl::Body* body = impl_->FindBody(id, "DestroyBody");
    if (!body) return;
    std::vector<ColliderId> colliders = body->colliders;
    for (ColliderId c : colliders) DestroyCollider(c);
    std::erase(impl_->kinematicBodies, body->body);
    std::erase(impl_->dynamicBodies, body->body);
    std::erase(impl_->moved, body->body);
    impl_->world.DestroyBody(body->body);
    impl_->simulationChanged = true;
    impl_->bodies.Erase(id);
}

bool PhysicsWorld::HasBody(BodyId id) const {
    return impl_->bodies.Contains(id);
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    const Impl::Body* body = impl_->FindBody(id, "GetBodyType");
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    Impl::Body* body = impl_->FindBody(id, "SetBodyEnabled");
    if (!body || body->body->IsEnabled() == enabled) return;
    if (!enabled) {
        for (ColliderId c : body->colliders) impl_->EndPairsOf(c);
    }
    body->body->SetEnabled(enabled);
    if (Impl::Simulated(*body)) impl_->simulationChanged = true;
    if (enabled) impl_->MarkMoved(*body);
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    const Impl::Body* body = impl_->FindBody(id, "IsBodyEnabled");
    return body && body->body->IsEnabled();
}

void PhysicsWorld::SetBodyPose(BodyId id, const Vector3& position, float yawDegrees) {
    Impl::Body* body = impl_->FindBody(id, "SetBodyPose");
    if (!body) return;
    body->y = position.y;
    body->body->SetTransform(FloorPlane::ToB2(position), FloorPlane::ToB2Angle(yawDegrees));
    impl_->Placed(*body);
}

void PhysicsWorld::SetBodyPosition(BodyId id, const Vector3& position) {
    Impl::Body* body = impl_->FindBody(id, "SetBodyPosition");
    if (!body) return;
    body->y = position.y;
    body->body->SetTransform(FloorPlane::ToB2(position), body->body->GetAngle());
    impl_->Placed(*body);
}

void PhysicsWorld::SetBodyYaw(BodyId id, float yawDegrees) {
    Impl::Body* body = impl_->FindBody(id, "SetBodyYaw");
    if (!body) return;
    body->body->SetTransform(body->body->GetPosition(), FloorPlane::ToB2Angle(yawDegrees));
    impl_->Placed(*body);
}

Vector3 PhysicsWorld::GetBodyPosition(BodyId id) const {
    const Impl::Body* body = impl_->FindBody(id, "GetBodyPosition");
    return body ? FloorPlane::ToVector3(body->body->GetPosition(), body->y) : Vector3::Zero();
}

float PhysicsWorld::GetBodyYaw(BodyId id) const {
    const Impl::Body* body = impl_->FindBody(id, "GetBodyYaw");
    return body ? FloorPlane::ToYawDegrees(body->body->GetAngle()) : 0.f;
}

void PhysicsWorld::SetBodyVelocity(BodyId id, const Vector3& velocity) {
    Impl::Body* body = impl_->FindBody(id, "SetBodyVelocity");
    if (!body) return;
    b2Vec2 v = FloorPlane::ToB2(velocity);
    if (v == body->body->GetLinearVelocity()) return;
    body->body->SetLinearVelocity(v);
    impl_->simulationChanged = true;
}

Vector3 PhysicsWorld::GetBodyVelocity(BodyId id) const {
    const Impl::Body* body = impl_->FindBody(id, "GetBodyVelocity");
    return body ? FloorPlane::ToVector3(body->body->GetLinearVelocity()) : Vector3::Zero();
}

// ---- Colliders ----

ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ColliderDesc& desc) {
    Impl::Body* body = impl_->FindBody(bodyId, "AddCollider");
    if (!body) return ColliderId::None;
    ColliderId id = static_cast<ColliderId>(++impl_->lastColliderId);
    Impl::Collider c;
    c.body = bodyId;
    c.desc = desc;
    c.desc.shape = FixtureBuilder::Sanitized(desc.shape);
    c.enabled = false;
    body->colliders.push_back(id);
    Impl::Collider& added =
        impl_->colliders.Emplace(id, std::make_unique<Impl::Collider>(std::move(c)));
    if (desc.enabled) impl_->SwitchOnCollider(id, added, *body);
    impl_->kinematicPairs.Add(id);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl::Collider* c = impl_->FindCollider(id, "DestroyCollider");
    if (!c) return;
    impl_->SwitchOffCollider(id, *c);
    std::erase(impl_->bodies.At(c->body).colliders, id);
    impl_->kinematicPairs.Forget(id);
    impl_->colliders.Erase(id);
}

bool PhysicsWorld::HasCollider(ColliderId id) const {
    return impl_->colliders.Contains(id);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl::Collider* c = impl_->FindCollider(id, "SetColliderEnabled");
    if (!c || c->enabled == enabled) return;
    if (!enabled) {
        impl_->SwitchOffCollider(id, *c);
        return;
    }
    impl_->SwitchOnCollider(id, *c, impl_->bodies.At(c->body));
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const Impl::Collider* c = impl_->FindCollider(id, "IsColliderEnabled");
    return c && c->enabled;
}

bool PhysicsWorld::IsColliderActive(ColliderId id) const {
    const Impl::Collider* c = impl_->FindCollider(id, "IsColliderActive");
    return c && c->enabled && impl_->bodies.At(c->body).body->IsEnabled();
}

std::optional<ColliderRef> PhysicsWorld::GetCollider(ColliderId id) const {
    if (!impl_->FindCollider(id, "GetCollider")) return std::nullopt;
    return impl_->RefOf(id);
}

void PhysicsWorld::SetColliderOwner(ColliderId id, void* owner) {
    if (Impl::Collider* c = impl_->FindCollider(id, "SetColliderOwner")) c->desc.owner = owner;
}

void PhysicsWorld::SetColliderTag(ColliderId id, std::string tag) {
    if (Impl::Collider* c = impl_->FindCollider(id, "SetColliderTag")) c->desc.tag = std::move(tag);
}

// ---- Simulation ----

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        Log::Once("PhysicsWorld::Step", LogLevel::Error,
                  "PhysicsWorld::Step: step %g is not a positive time, skipped",
                  static_cast<double>(dt));
        return;
    }
    Impl& impl = *impl_;
    for (b2Body* k : impl.kinematicBodies) {
        if (!k->IsEnabled()) continue;
        if (k->GetLinearVelocity() != b2Vec2_zero || k->GetAngularVelocity() != 0) {
            impl.MarkMoved(impl.BodyOf(*k));  // its velocity will carry it
            impl.carried.push_back(k);
        } else if (k->IsAwake()) {
            // At rest it may sleep: Box2D then leaves it out of the solver, where it would not
            // move anyway. Contacts with the keeper, which never sleeps, are still updated, and
            // a velocity wakes it.
            k->SetAwake(false);
        }
    }
    // A step from rest right after one from rest leaves every body, velocity and contact as
    // it is, so it is left out. (The first step from rest still runs: it may shrink the box
    // Box2D keeps around a body that was moving fast, or turn a velocity's -0 into 0.)
    bool still = impl.Still();
    if (!(still && impl.settled && dt == impl.settledStep && impl.skipStillSteps)) {
        impl.world.Step(dt, kVelocityIterations, kPositionIterations);
        impl.settled = still;
        impl.settledStep = dt;
    }
    impl.simulationChanged = false;
    for (b2Body* k : impl.carried) impl.PlaceParts(impl.BodyOf(*k));
    impl.carried.clear();

    TouchingPairs::Changes& changes = impl.changes;
    changes.Clear();
    impl.contactsNow.clear();
    OverlapCollector::FromContacts(impl.world, impl.contactsNow);
    OverlapCollector::FromGrid(impl.dynamicBodies, impl.grid, impl.contactsNow);
    impl.contactPairs.Update(impl.contactsNow, changes);
    size_t endedFromContacts = changes.ended.size();
    size_t startedFromContacts = changes.started.size();
    impl.movedParts.clear();
    for (b2Body* b : impl.moved) {
        Impl::Body& body = impl.BodyOf(*b);
        body.moved = false;
        if (!b->IsEnabled()) continue;
        for (ColliderId id : body.colliders) {
            const Impl::Collider& c = impl.colliders.At(id);
            impl.movedParts.insert(impl.movedParts.end(), c.parts.begin(), c.parts.end());
        }
    }
    impl.kinematicPairs.Update(impl.grid, impl.movedParts, changes);
    impl.moved.clear();
    if (changes.ended.size() > endedFromContacts) TouchingPairs::Sort(changes.ended);
    if (changes.started.size() > startedFromContacts) TouchingPairs::Sort(changes.started);

    for (const TouchingPairs::Pair& p : changes.ended) impl.Queue(p, false);
    for (const TouchingPairs::Pair& p : changes.started) impl.Queue(p, true);
}

void PhysicsWorld::SetSkipsStillSteps(bool skip) {
    impl_->skipStillSteps = skip;
}

void PhysicsWorld::DispatchEvents(const std::function<void(const PhysicsEvent&)>& handler) {
    // Two buffers take turns, so a dispatch in steady play allocates nothing; events queued by
    // the handlers land in the other one, for the next dispatch.
    std::vector<PhysicsEvent> batch = std::move(impl_->spareEvents);
    batch.clear();
    batch.swap(impl_->pending);
    for (PhysicsEvent& e : batch) {
        if (!HasCollider(e.self.id)) continue;
        e.otherDestroyed = !HasCollider(e.other.id);
        handler(e);
    }
    batch.clear();
    impl_->spareEvents = std::move(batch);
}

std::vector<PhysicsEvent> PhysicsWorld::TakeEvents() {
    std::vector<PhysicsEvent> batch = std::exchange(impl_->pending, {});
    std::erase_if(batch, [this](const PhysicsEvent& e) { return !HasCollider(e.self.id); });
    for (PhysicsEvent& e : batch) e.otherDestroyed = !HasCollider(e.other.id);
    return batch;
}

// ---- Queries ----

namespace {

class OverlapQuery : public b2QueryCallback {
  public:
    OverlapQuery(const b2CircleShape& circle, const b2AABB& box, std::vector<ColliderId>& found)
        : circle_(circle), box_(box), found_(found) {
        box_.lowerBound -= b2Vec2(kSlack, kSlack);
        box_.upperBound += b2Vec2(kSlack, kSlack);
    }

    bool ReportFixture(b2Fixture* f) override {
        // The tree answers with loose boxes; a shape whose tight box is apart is apart.
        if (b2TestOverlap(box_, f->GetAABB(0)) &&
            OverlapCollector::ShapesOverlap(circle_, 0, b2Transform(b2Vec2(0, 0), b2Rot(0)),
                                            *f->GetShape(), 0, f->GetBody()->GetTransform())) {
            found_.push_back(static_cast<ColliderId>(f->GetUserData().pointer));
        }
        return true;
    }

    // The colliders of static and kinematic bodies, all in the grid.
    void LookAt(const FloorGrid& grid) {
        grid.Query(box_, [this](const FloorGrid::Part& part) {
            if (part.Active() &&
                OverlapCollector::ShapesOverlap(circle_, 0, b2Transform(b2Vec2(0, 0), b2Rot(0)),
                                                part.Shape(), 0, part.Pose()))
                found_.push_back(part.id);
        });
    }

  private:
    // More than b2TestOverlap's tolerance (10 b2_epsilon).
    static constexpr float kSlack = 1e-4f;

    const b2CircleShape& circle_;
    b2AABB box_;
    std::vector<ColliderId>& found_;
};

// Finds the nearest accepted fixture although Box2D reports hits in no fixed order: returning the
// fraction cuts the ray there. If hits at 0.8 and 0.3 come in that order, 0.3 replaces 0.8; in the
// other order, 0.8 lies beyond the cut and is not reported.
class ClosestRay : public b2RayCastCallback {
  public:
    explicit ClosestRay(std::function<bool(b2Fixture&)> accept) : accept_(std::move(accept)) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!accept_(*f)) return -1;  // look through it
        fixture = f;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // only nearer hits from here on
    }

    b2Fixture* fixture = nullptr;
    b2Vec2 hitPoint{0, 0};
    b2Vec2 hitNormal{0, 0};
    float hitFraction = 1;

  private:
    std::function<bool(b2Fixture&)> accept_;
};

}  // namespace

std::vector<ColliderRef> PhysicsWorld::OverlapCircle(const Vector3& center, float radius,
                                                     const QueryFilter& filter) const {
    std::vector<ColliderRef> result;
    OverlapCircle(center, radius, result, filter);
    return result;
}

void PhysicsWorld::OverlapCircle(const Vector3& center, float radius, std::vector<ColliderRef>& out,
                                 const QueryFilter& filter) const {
    out.clear();
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Once("PhysicsWorld::OverlapCircle", LogLevel::Error,
                  "PhysicsWorld::OverlapCircle: radius %g is not a length",
                  static_cast<double>(radius));
        return;
    }
    b2CircleShape circle;
    circle.m_p = FloorPlane::ToB2(center);
    circle.m_radius = radius;
    b2AABB box;
    circle.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    std::vector<ColliderId>& found = impl_->overlapIds;
    found.clear();
    // Those of dynamic bodies from Box2D, the others from the grid.
    OverlapQuery query(circle, box, found);
    for (b2Body* body : impl_->dynamicBodies) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) query.ReportFixture(f);
    }
    query.LookAt(impl_->grid);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ColliderId id : found) {
        if (impl_->Passes(impl_->colliders.At(id), filter)) out.push_back(impl_->RefOf(id));
    }
}

std::optional<RayHit> PhysicsWorld::RayCast(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, const QueryFilter& filter) const {
    b2Vec2 dir = FloorPlane::ToB2(direction);
    float length = dir.Normalize();
    if (length < 1e-6f || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
    b2Vec2 from = FloorPlane::ToB2(origin);
    ClosestRay ray(
        [this, &filter](b2Fixture& f) { return impl_->Passes(impl_->ColliderOf(f), filter); });
    b2Vec2 to = from + maxDistance * dir;
    impl_->world.RayCast(&ray, from, to);
    std::optional<ColliderId> hit;
    if (ray.fixture) hit = static_cast<ColliderId>(ray.fixture->GetUserData().pointer);
    // The triggers that only the grid holds, where nearer than Box2D's hit.
    b2RayCastInput input{from, to, ray.hitFraction};
    b2AABB span{b2Min(from, to), b2Max(from, to)};
    impl_->grid.Query(span, [&](const FloorGrid::Part& part) {
        b2RayCastOutput output;
        if (!part.OwnedHere() || !part.Active() ||
            !impl_->Passes(impl_->colliders.At(part.id), filter) ||
            !part.Shape().RayCast(&output, input, part.Pose(), 0) ||
            !(output.fraction < input.maxFraction))
            return;
        input.maxFraction = output.fraction;
        ray.hitPoint = (1.0f - output.fraction) * from + output.fraction * to;
        ray.hitNormal = output.normal;
        hit = part.id;
    });
    if (!hit) return std::nullopt;
    return RayHit{impl_->RefOf(*hit), FloorPlane::ToVector3(ray.hitPoint, origin.y),
                  FloorPlane::ToVector3(ray.hitNormal), input.maxFraction * maxDistance};
}

}  // namespace engine
