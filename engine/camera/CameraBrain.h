#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WorldRotationSetter.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class VirtualCamera;

// Sits on the main camera and, every frame after the rigs have moved, puts the camera where
// the highest-priority rig is (VirtualCamera::Highest). When another rig takes over, the
// camera blends from where it was to the new rig, easing in and out. With no rig enabled the
// camera stays where it is.
class CameraBrain : public Component {
  public:
    float defaultBlend = 0.5f;  // seconds; 0 cuts
    bool unscaledTime = false;  // blend on real time, ignoring the time scale

    // The rig now driving the camera, or null.
    VirtualCamera* ActiveCamera() const;
    bool IsBlending() const { return blendDuration_ > 0; }

    // Drives the camera for a frame of `dt` seconds; LateUpdate calls it.
    void UpdateCamera(float dt);

    int ExecutionOrder() const override { return 1001; }  // right after the rigs

  protected:
    void LateUpdate() override;

  private:
    VirtualCamera* active_ = nullptr;
    std::weak_ptr<void> activeLife_;
    bool drivenBefore_ = false;
    Vector3 fromPosition_;
    Quaternion fromRotation_;
    float fromFov_ = 0;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    WorldRotationSetter turn_;
    Camera* camera_ = nullptr;  // the object's camera, once there is one
};

}  // namespace engine
