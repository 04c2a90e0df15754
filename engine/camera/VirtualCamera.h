#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A camera placement the main camera can take: the rig's own object is where the view sits.
// With a follow target the rig keeps `followOffset` (world space) from it, optionally lagging
// behind; with a look-at target it turns toward it, otherwise it keeps its own rotation. The
// camera brain hands the main camera to the enabled rig with the highest priority.
class VirtualCamera : public Component {
  public:
    int priority = 10;
    Vector3 followOffset;
    Vector3 lookAtOffset;
    float fieldOfView = 40;  // vertical, degrees
    // Time constant of the follow lag in seconds: after it the remaining gap is 1/e of what it
    // was. 0 follows rigidly. Independent of the frame rate.
    float damping = 0;
    // Seconds the brain takes to blend to this rig when it takes over; below 0 the brain's own.
    float blendInTime = -1;

    void SetFollow(Transform* target);
    Transform* Follow() const;
    void SetLookAt(Transform* target);
    Transform* LookAt() const;

    // The rig's view this frame.
    Vector3 Position() const;
    Quaternion Rotation() const;
    virtual float FieldOfView() const { return fieldOfView; }

    // Moves the rig by `dt` seconds toward its targets. The rigs' LateUpdate calls it, before
    // the brain reads them.
    virtual void UpdateRig(float dt);
    // Jumps onto the follow target, skipping the lag (after a teleport). Enabling a rig does
    // this on its next update.
    void SnapToTarget() { snapPending_ = true; }

    // The enabled rig with the highest priority; a tie goes to the one enabled last. Null when
    // no rig is enabled.
    static VirtualCamera* Highest();

    int ExecutionOrder() const override { return 1000; }  // after everything that moves

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The two halves of UpdateRig: toward the follow target, then turned to the look-at one.
    void FollowTarget(float dt);
    void TurnToLookAt();

  private:
    Transform* follow_ = nullptr;
    std::weak_ptr<void> followLife_;
    Transform* lookAt_ = nullptr;
    std::weak_ptr<void> lookAtLife_;
    uint64_t enableSequence_ = 0;
    bool snapPending_ = true;
};

}  // namespace engine
