#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderRef.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RayHit.h"

namespace engine {

// The physics of the clinic floor: bodies carrying box, circle and capsule colliders on the x/z
// plane, without gravity, stepped by the game at a fixed rate.
//
// Events. Step() simulates and then compares which collider pairs overlap with the previous
// step; every change is queued as two PhysicsEvents, one for each side. Nothing of the game
// runs inside the physics engine: the queue is handed out afterwards by DispatchEvents()
// (or TakeEvents()). Handlers may create, destroy, switch off and on, and move anything; the
// events such changes cause are queued for the next dispatch. Within one batch all "ended"
// and "left" changes come before the "started" and "entered" ones, each in collider-id order.
//
// Which pairs report. Every pair of switched-on colliders on two different bodies, at least
// one of them not static, whatever the body types: dynamic-static, dynamic-kinematic,
// kinematic-static and kinematic-kinematic all report. (The physics engine itself only
// looks at pairs with a dynamic body, and never sees the triggers of static and kinematic
// bodies; the world checks those and the other kinematic pairs itself after each step.) A
// pair with a trigger reports TriggerEntered/TriggerLeft; two solids report
// ContactStarted/ContactEnded. Only dynamic bodies are ever blocked: a kinematic body passes
// through static and kinematic solids (still reporting the contact) and pushes dynamic
// bodies aside. Triggers, and solids of a kinematic body with a static or kinematic one,
// overlap when their shapes come within 1 cm on the positions after the step; a dynamic
// body's solid contacts are the simulation's own, which it sees at the start of the next
// step, so they start and end one step after the shapes meet or part.
//
// Switching off. When a collider is switched off, or its body is, or it is destroyed, every
// pair it was in ends at once: each trigger it was inside gets TriggerLeft and each solid it
// touched gets ContactEnded, queued for the next dispatch. A switched-off collider is in no
// pair and no query. Switched on again, it reports TriggerEntered/ContactStarted after the
// next Step for whatever it then overlaps, even if it never moved. A destroyed collider is
// not told itself; the other side's event has `otherDestroyed` set. Events still queued for
// a collider that has since been destroyed are dropped.
//
// Ids. Every call takes the handle it was given; an unknown handle logs one message (once per
// call and kind of handle in a run) and does nothing (getters return a zero value).
class PhysicsWorld {
  public:
    static constexpr float kDefaultStep = 1.f / 50.f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies.
    BodyId CreateBody(const BodyDesc& desc);
    // Destroys the body's colliders (reporting their pairs as ended) and then the body.
    void DestroyBody(BodyId body);
    bool HasBody(BodyId body) const;
    BodyType GetBodyType(BodyId body) const;
    void SetBodyEnabled(BodyId body, bool enabled);
    bool IsBodyEnabled(BodyId body) const;
    // Teleports: no sweep, the body is simply placed there.
    void SetBodyPose(BodyId body, const Vector3& position, float yawDegrees);
    void SetBodyPosition(BodyId body, const Vector3& position);
    void SetBodyYaw(BodyId body, float yawDegrees);
    Vector3 GetBodyPosition(BodyId body) const;
    float GetBodyYaw(BodyId body) const;
    // Only x and z count. Ignored for static bodies.
    void SetBodyVelocity(BodyId body, const Vector3& velocity);
    Vector3 GetBodyVelocity(BodyId body) const;

    // Colliders. A collider belongs to one body for its whole life.
    ColliderId AddCollider(BodyId body, const ColliderDesc& desc);
    void DestroyCollider(ColliderId collider);
    bool HasCollider(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    // The collider's own switch.
    bool IsColliderEnabled(ColliderId collider) const;
    // Its own switch and its body's: whether it takes part in pairs and queries.
    bool IsColliderActive(ColliderId collider) const;
    std::optional<ColliderRef> GetCollider(ColliderId collider) const;
    void SetColliderOwner(ColliderId collider, void* owner);
    void SetColliderTag(ColliderId collider, std::string tag);

    // Simulation. `dt` is the fixed step (kDefaultStep in the game); dt <= 0 does nothing.
    void Step(float dt);
    // A step that can move nothing (no dynamic body with a velocity or touching a solid, and
    // nothing made, switched, placed or set going since a step that found the same) leaves
    // the simulation out: it would change nothing. False runs it every step (the same
    // result, more slowly), to compare the two.
    void SetSkipsStillSteps(bool skip);
    // Hands every queued event to `handler`, in order, and empties the queue. An event whose
    // `self` has been destroyed meanwhile (also by an earlier handler of this batch) is
    // skipped; `otherDestroyed` is filled in just before each call.
    void DispatchEvents(const std::function<void(const PhysicsEvent&)>& handler);
    // The same queue as a list, filtered at the moment of the call. Whoever walks it must
    // check HasCollider() itself if its handlers destroy colliders.
    std::vector<PhysicsEvent> TakeEvents();

    // Every switched-on collider that overlaps the circle of `radius` around `center` on the
    // floor, each once, in creation order.
    std::vector<ColliderRef> OverlapCircle(const Vector3& center, float radius,
                                           const QueryFilter& filter = {}) const;
    // The same into `out`, emptied first; called with the same list every frame, it makes no
    // allocation once the list has grown to the largest result.
    void OverlapCircle(const Vector3& center, float radius, std::vector<ColliderRef>& out,
                       const QueryFilter& filter = {}) const;
    // The first collider that the floor ray from `origin` along `direction` (y ignored) meets
    // within `maxDistance`. Colliders the ray starts inside are not hit.
    std::optional<RayHit> RayCast(const Vector3& origin, const Vector3& direction,
                                  float maxDistance, const QueryFilter& filter = {}) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
