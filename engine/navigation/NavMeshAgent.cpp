#include "engine/navigation/NavMeshAgent.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void NavMeshAgent::OnEnable() {
    world_ = NavigationWorld::Of(gameObject->GetScene());
    agent_.SetMesh(world_ ? &world_->Mesh() : nullptr);
    agent_.Warp(transform->Position());
    agent_.SetFacingYaw(transform->EulerAngles().y);
    lastWritten_ = transform->Position();
    if (world_) world_->Add(this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Remove(this);
    world_ = nullptr;
}

void NavMeshAgent::SyncFromTransform() {
    agent_.speed = speed;
    agent_.stoppingDistance = stoppingDistance;
    agent_.angularSpeed = angularSpeed;
    Vector3 p = transform->Position();
    // The squared limit equals a distance of 0.0001, so rounding does not restart the agent.
    if ((p - lastWritten_).SqrMagnitude() > 1e-8f) agent_.Warp(p);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    SyncFromTransform();
    return agent_.SetDestination(target);
}

void NavMeshAgent::Warp(const Vector3& position) {
    transform->SetPosition(position);
    agent_.Warp(position);
    lastWritten_ = position;
}

void NavMeshAgent::Step(float dt) {
    SyncFromTransform();
    agent_.Tick(dt);
    Vector3 p = agent_.Position();
    p.y = transform->Position().y;
    Place(p);
    if (agent_.IsMoving()) Face();
    lastWritten_ = transform->Position();
}

void NavMeshAgent::Place(const Vector3& p) {
    // Placing the object at the point of the last placing again, under a parent whose
    // placement has not changed since (its version, read while its world pose is fresh, says
    // so), gives the same local position. The first repeat is still written, as the step in
    // which the object came to rest; from the second on, writing would change nothing but mark
    // the object moved once more.
    const bool repeat = placed_ && SameBits(p, placedAt_);
    const Transform* parent = transform->Parent();
    if (repeat && resting_ && parent == placedUnder_ &&
        (!parent || parent->WorldVersion() == placedParentVersion_) &&
        SameBits(transform->LocalPosition(), placedLocal_))
        return;
    transform->SetPosition(p);
    placed_ = true;
    placedAt_ = p;
    resting_ = repeat;
    if (!repeat) return;
    placedUnder_ = parent;
    if (parent) parent->Position();  // fresh, so that any later move changes the version
    placedParentVersion_ = parent ? parent->WorldVersion() : 0;
    placedLocal_ = transform->LocalPosition();
}

void NavMeshAgent::Face() {
    // The same heading under a parent turned as before gives the same local rotation: while
    // the object still has it, turning it again would change nothing (a walking object was
    // just placed, so its world pose is marked stale already).
    const Transform* parent = transform->Parent();
    const Quaternion parentRotation = parent ? parent->Rotation() : Quaternion::Identity();
    const float yaw = agent_.FacingYaw();
    if (faced_ && parent == facedUnder_ && SameBits(yaw, facedYaw_) &&
        SameBits(parentRotation, facedParent_) && SameBits(transform->LocalRotation(), facedLocal_))
        return;
    transform->SetRotation(agent_.Rotation());
    faced_ = true;
    facedUnder_ = parent;
    facedYaw_ = yaw;
    facedParent_ = parentRotation;
    facedLocal_ = transform->LocalRotation();
}

}  // namespace engine
