/*
 * Keeps a path-following agent and its object's transform in step. Before planning or ticking, the
 * public speeds and any outside move are copied into the agent; after a tick its position goes
 * back to the transform. lastWritten_ remembers what was written, so a difference from it reveals
 * a move made elsewhere.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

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
    // The object keeps its own height.
    p.y = transform->Position().y;
    transform->SetPosition(p);
    if (agent_.IsMoving()) transform->SetRotation(agent_.Rotation());
    lastWritten_ = transform->Position();
}

}  // namespace engine
