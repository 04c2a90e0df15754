#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// A scene's physics: the floor-plane world, the bodies that follow scene objects, and the
// delivery of trigger and contact events to the objects' components after every step.
class PhysicsScene {
  public:
    // A body that mirrors a transform: static and kinematic bodies are placed where their
    // object is before each step; dynamic bodies move their object after it.
    struct SyncedBody {
        BodyId id = BodyId::None;
        Transform* transform = nullptr;
        BodyType type = BodyType::Static;
        Vector3 lastPosition;
        float lastYaw = 0;
        std::uint32_t seenVersion = 0;  // the transform's WorldVersion() when last compared
        Quaternion seenRotation;        // and its world rotation then
    };

    // Creates the scene's physics and hooks it into the physics step.
    static PhysicsScene& Install(Scene& scene);
    static PhysicsScene* Of(const Scene* scene);

    PhysicsWorld& World() { return world_; }

    SyncedBody* CreateBody(Transform* transform, BodyType type, bool enabled);
    void DestroyBody(SyncedBody* body);
    // Puts the body where its object is now (after the object was moved by hand).
    void Teleport(SyncedBody* body);

    // The objects whose switched-on colliders overlap the circle of `radius` around `centre`.
    std::vector<GameObject*> OverlapSphere(const Vector3& centre, float radius,
                                           const QueryFilter& filter = {}) const;
    // The same into `out`, emptied first; a search run every frame keeps its buffer.
    void OverlapSphere(const Vector3& centre, float radius, std::vector<GameObject*>& out,
                       const QueryFilter& filter = {}) const;

    void FixedStep(float dt);

  private:
    void Place(SyncedBody& body, const Vector3& position, float yaw);
    void PullFromTransforms();
    void PushToTransforms();
    void Deliver(const PhysicsEvent& e);

    PhysicsWorld world_;
    std::vector<std::unique_ptr<SyncedBody>> bodies_;
    std::vector<SyncedBody*> dynamicBodies_;  // those of bodies_ that move their objects
    mutable std::vector<ColliderRef> overlapScratch_;
};

}  // namespace engine
