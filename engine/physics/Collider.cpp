/*
 * Creates the physics collider on first enabling, then switches it on and off until destruction.
 * It joins the Rigidbody on its object or makes a body of its own, which it then has to destroy as
 * well.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool Collider::Create() {
    if (id_ != ColliderId::None) return true;
    physics_ = PhysicsScene::Of(gameObject->GetScene());
    if (!physics_) return false;

    BodyId body = BodyId::None;
    if (Rigidbody* rb = gameObject->GetComponent<Rigidbody>()) {
        body = rb->Id();
    } else {
        // A collider under a moving body moves with it, so it is kinematic; otherwise static.
        bool moves = false;
        // A static ancestor does not end the search; one further up may still move.
        for (Transform* t = transform->Parent(); t && !moves; t = t->Parent())
            if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>())
                moves = rb->bodyType != BodyType::Static;
        ownBody_ =
            physics_->CreateBody(transform, moves ? BodyType::Kinematic : BodyType::Static, true);
        body = ownBody_->id;
    }
    ColliderDesc desc;
    desc.shape = shape;
    desc.isTrigger = isTrigger;
    desc.tag = gameObject->tag;
    desc.owner = this;
    // It starts disabled so that OnEnable can first place the body and refresh the tag, which may
    // both have changed since the last time.
    desc.enabled = false;
    id_ = physics_->World().AddCollider(body, desc);
    return id_ != ColliderId::None;
}

void Collider::OnEnable() {
    if (!Create()) return;
    if (ownBody_) physics_->Teleport(ownBody_);
    physics_->World().SetColliderTag(id_, gameObject->tag);
    physics_->World().SetColliderEnabled(id_, true);
}

void Collider::OnDisable() {
    if (id_ != ColliderId::None) physics_->World().SetColliderEnabled(id_, false);
}

void Collider::OnDestroy() {
    if (id_ == ColliderId::None) return;
    // The body's own destruction may have taken the collider with it.
    if (physics_->World().HasCollider(id_)) physics_->World().DestroyCollider(id_);
    // The collider goes before the body that carries it. Clearing both members makes a second call
    // harmless.
    if (ownBody_) physics_->DestroyBody(ownBody_);
    id_ = ColliderId::None;
    ownBody_ = nullptr;
}

}  // namespace engine
