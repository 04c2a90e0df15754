/*
 * Moves camera rigs toward their targets and picks the one that should be seen. UpdateRig places
 * the rig first and turns it second, so the look direction is measured from the new position.
 * Enabled rigs sit in one shared list that OnEnable and OnDisable maintain and Highest scans.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& EnabledRigs() {
    static std::vector<VirtualCamera*> rigs;
    return rigs;
}
uint64_t gNextEnable = 1;
}  // namespace

void VirtualCamera::SetFollow(Transform* target) {
    follow_ = target;
    // The life token is kept beside the raw pointer so that Follow can return null once the
    // target's object is destroyed. A null target gets an empty token, which counts as expired.
    followLife_ = target ? target->gameObject->LifeToken() : std::weak_ptr<void>{};
    snapPending_ = true;
}

Transform* VirtualCamera::Follow() const {
    return follow_ && !followLife_.expired() ? follow_ : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAt_ = target;
    lookAtLife_ = target ? target->gameObject->LifeToken() : std::weak_ptr<void>{};
}

Transform* VirtualCamera::LookAt() const {
    return lookAt_ && !lookAtLife_.expired() ? lookAt_ : nullptr;
}

Vector3 VirtualCamera::Position() const {
    return transform->Position();
}

Quaternion VirtualCamera::Rotation() const {
    return transform->Rotation();
}

void VirtualCamera::UpdateRig(float dt) {
    FollowTarget(dt);
    TurnToLookAt();
}

void VirtualCamera::FollowTarget(float dt) {
    if (Transform* target = Follow()) {
        Vector3 wanted = target->Position() + followOffset;
        // Testing for damping of 0 or less here also keeps the division below from dividing by
        // zero.
        if (snapPending_ || damping <= 0) {
            transform->SetPosition(wanted);
        } else {
            // Exponential approach: the same gap remains after one step of 2t as after two of t.
            float keep = std::exp(-std::max(0.f, dt) / damping);
            Vector3 now = transform->Position();
            // With damping 0.5 and dt 0.5, keep is about 0.37, so a gap of 10 units shrinks to
            // about 3.7.
            transform->SetPosition(wanted + (now - wanted) * keep);
        }
    }
    // Cleared even without a live target; SetFollow raises it again for the next one.
    snapPending_ = false;
}

void VirtualCamera::TurnToLookAt() {
    if (Transform* target = LookAt()) {
        Vector3 direction = target->Position() + lookAtOffset - transform->Position();
        // A rig within about 0.0001 units of the aimed point has no usable direction, so it keeps
        // its rotation.
        if (direction.SqrMagnitude() > 1e-8f)
            transform->SetRotation(Quaternion::LookRotation(direction));
    }
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* rig : EnabledRigs()) {
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->enableSequence_ > best->enableSequence_))
            best = rig;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    enableSequence_ = gNextEnable++;
    snapPending_ = true;
    EnabledRigs().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledRigs(), this);
}

void VirtualCamera::LateUpdate() {
    UpdateRig(Time::deltaTime);
}

}  // namespace engine
