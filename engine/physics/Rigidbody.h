#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

// Gives its object a body: static (walls), kinematic (moved by code or navigation, never
// pushed) or dynamic (moved by velocity, slides along what blocks it). Colliders on the same
// object belong to this body.
class Rigidbody : public Component {
  public:
    BodyType bodyType = BodyType::Dynamic;

    // Only x and z count; ignored for static bodies.
    void SetVelocity(const Vector3& velocity);
    Vector3 Velocity() const;
    // Places the body where its object is now, without sweeping (a warp).
    void SyncToTransform();

    BodyId Id() { return EnsureBody() ? body_->id : BodyId::None; }
    PhysicsScene* Physics() const { return physics_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Collider;
    bool EnsureBody();

    PhysicsScene* physics_ = nullptr;
    PhysicsScene::SyncedBody* body_ = nullptr;
};

}  // namespace engine
