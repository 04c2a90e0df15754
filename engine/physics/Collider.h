#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

class Rigidbody;

// A shape on the floor plane, solid or trigger. It belongs to the Rigidbody on its object, or
// else to a body of its own that follows the object (static, or kinematic when an ancestor
// has a moving body). Switching it off, or deactivating its object, ends every overlap it was
// in: the triggers it was inside are told it left.
class Collider : public Component {
  public:
    ColliderShape shape = BoxShape{};
    bool isTrigger = false;

    ColliderId Id() const { return id_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool Create();

    PhysicsScene* physics_ = nullptr;
    PhysicsScene::SyncedBody* ownBody_ = nullptr;
    ColliderId id_ = ColliderId::None;
};

}  // namespace engine
