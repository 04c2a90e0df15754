/*
 * Creates the physics body on first need and forwards enabling, velocity and warps to the
 * PhysicsScene it came from. EnsureBody sets physics_ before body_, so a non-null body_ means that
 * physics_ can be used without a check.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Rigidbody::EnsureBody() {
    if (body_) return true;
    physics_ = PhysicsScene::Of(gameObject->GetScene());
    if (!physics_) return false;
    body_ = physics_->CreateBody(transform, bodyType, IsActiveAndEnabled());
    return true;
}

void Rigidbody::OnEnable() {
    if (!EnsureBody()) return;
    // The object may have moved while its body was disabled, so the body is placed before it is
    // enabled again.
    physics_->Teleport(body_);
    physics_->World().SetBodyEnabled(body_->id, true);
}

void Rigidbody::OnDisable() {
    if (body_) physics_->World().SetBodyEnabled(body_->id, false);
}

void Rigidbody::OnDestroy() {
    if (body_) physics_->DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (EnsureBody()) physics_->World().SetBodyVelocity(body_->id, velocity);
}

Vector3 Rigidbody::Velocity() const {
    return body_ ? physics_->World().GetBodyVelocity(body_->id) : Vector3{};
}

void Rigidbody::SyncToTransform() {
    if (EnsureBody()) physics_->Teleport(body_);
}

}  // namespace engine
