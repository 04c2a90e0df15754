/*
 * Keeps scene transforms and the bodies of a physics world in agreement, and passes the world's
 * events on to components. Each fixed step copies changed transforms into bodies, advances the
 * world, writes the positions of dynamic bodies back, and then delivers the queued events. Every
 * synced body remembers the placement and transform version last compared, so an object that
 * hasn't changed costs one version check.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
float Yaw(const Transform* t) {
    return t->Rotation().EulerYaw();
}
}  // namespace

PhysicsScene& PhysicsScene::Install(Scene& scene) {
    PhysicsScene* physics = scene.AddService(std::make_unique<PhysicsScene>());
    // The hook holds a raw pointer, so the scene has to keep the service for as long as the hook
    // can run.
    scene.AddPhaseHook(ScenePhase::AfterFixedUpdate,
                       [physics] { physics->FixedStep(Time::fixedDeltaTime); });
    return *physics;
}

PhysicsScene* PhysicsScene::Of(const Scene* scene) {
    return scene ? scene->Service<PhysicsScene>() : nullptr;
}

// Each body has its own heap allocation, so the returned pointer stays valid while the list grows,
// until DestroyBody.
PhysicsScene::SyncedBody* PhysicsScene::CreateBody(Transform* transform, BodyType type,
                                                   bool enabled) {
    auto body = std::make_unique<SyncedBody>();
    body->transform = transform;
    body->type = type;
    body->lastPosition = transform->Position();
    body->lastYaw = Yaw(transform);
    body->seenVersion = transform->WorldVersion();
    body->seenRotation = transform->Rotation();
    BodyDesc desc;
    desc.type = type;
    desc.position = body->lastPosition;
    desc.yawDegrees = body->lastYaw;
    desc.enabled = enabled;
    body->id = world_.CreateBody(desc);
    if (type == BodyType::Dynamic) dynamicBodies_.push_back(body.get());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void PhysicsScene::DestroyBody(SyncedBody* body) {
    if (!body) return;
    world_.DestroyBody(body->id);
    // The raw pointer leaves this list first, because the next line frees the body.
    std::erase(dynamicBodies_, body);
    std::erase_if(bodies_, [body](auto& b) { return b.get() == body; });
}

void PhysicsScene::Teleport(SyncedBody* body) {
    Place(*body, body->transform->Position(), Yaw(body->transform));
}

void PhysicsScene::Place(SyncedBody& body, const Vector3& position, float yaw) {
    body.lastPosition = position;
    body.lastYaw = yaw;
    body.seenVersion = body.transform->WorldVersion();
    body.seenRotation = body.transform->Rotation();
    world_.SetBodyPose(body.id, position, yaw);
}

void PhysicsScene::PullFromTransforms() {
    // Only a transform whose world placement may have changed is compared with its body.
    for (auto& b : bodies_) {
        std::uint32_t version = b->transform->WorldVersion();
        if (version == b->seenVersion) continue;
        Vector3 p = b->transform->Position();
        Quaternion rotation = b->transform->Rotation();
        // The limit is squared: a shift of 0.00002 gives 4e-10 and counts, one of 0.000005 gives
        // 2.5e-11 and doesn't. lastPosition stays as it was for such small shifts, so a slow drift
        // adds up until it passes the limit.
        bool moved = (p - b->lastPosition).SqrMagnitude() > 1e-10f;
        // A rotation as it was when last compared turns the body no more than it did then.
        if (!moved && rotation == b->seenRotation) {
            b->seenVersion = version;
            continue;
        }
        float yaw = rotation.EulerYaw();
        if (moved || std::fabs(yaw - b->lastYaw) > 1e-3f) {
            Place(*b, p, yaw);
        } else {
            // lastYaw is left alone here, so tiny turns also add up against the yaw the body
            // really has.
            b->seenVersion = version;
            b->seenRotation = rotation;
        }
    }
}

void PhysicsScene::PushToTransforms() {
    for (SyncedBody* b : dynamicBodies_) {
        if (!world_.IsBodyEnabled(b->id)) continue;
        Vector3 p = world_.GetBodyPosition(b->id);
        // The simulation is flat, so the object keeps its own height; its rotation isn't written
        // either.
        p.y = b->transform->Position().y;
        b->transform->SetPosition(p);
        b->lastPosition = p;
        b->lastYaw = Yaw(b->transform);
        b->seenRotation = b->transform->Rotation();
    }
}

// Pulling first lets the step see objects moved by hand, and pushing before dispatch lets handlers
// see the new positions.
void PhysicsScene::FixedStep(float dt) {
    PullFromTransforms();
    world_.Step(dt);
    PushToTransforms();
    world_.DispatchEvents([this](const PhysicsEvent& e) { Deliver(e); });
}

void PhysicsScene::Deliver(const PhysicsEvent& e) {
    // This test comes before the casts because a destroyed collider's owner may be dangling. The
    // survivor therefore gets no exit callback for it.
    if (e.otherDestroyed || !e.self.owner || !e.other.owner) return;
    GameObject* self = static_cast<Collider*>(e.self.owner)->gameObject;
    GameObject* other = static_cast<Collider*>(e.other.owner)->gameObject;
    if (!self->ActiveInHierarchy() || self->IsDestroyed()) return;
    const auto& components = self->Components();
    // Indexing with the size read anew each round keeps the loop valid if a callback adds
    // components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        switch (e.type) {
            case PhysicsEventType::TriggerEntered:
                c->OnTriggerEnter(*other);
                break;
            case PhysicsEventType::TriggerLeft:
                c->OnTriggerExit(*other);
                break;
            case PhysicsEventType::ContactStarted:
                c->OnCollisionEnter(*other);
                break;
            case PhysicsEventType::ContactEnded:
                c->OnCollisionExit(*other);
                break;
        }
    }
}

std::vector<GameObject*> PhysicsScene::OverlapSphere(const Vector3& centre, float radius,
                                                     const QueryFilter& filter) const {
    std::vector<GameObject*> out;
    OverlapSphere(centre, radius, out, filter);
    return out;
}

// An object appears once per overlapping collider, so one with two can be listed twice. An invalid
// radius leaves the list empty.
void PhysicsScene::OverlapSphere(const Vector3& centre, float radius, std::vector<GameObject*>& out,
                                 const QueryFilter& filter) const {
    out.clear();
    world_.OverlapCircle(centre, radius, overlapScratch_, filter);
    for (const ColliderRef& ref : overlapScratch_)
        if (ref.owner) out.push_back(static_cast<Collider*>(ref.owner)->gameObject);
}

}  // namespace engine
