#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
float EaseInOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
}  // namespace

VirtualCamera* CameraBrain::ActiveCamera() const {
    return active_ && !activeLife_.expired() ? active_ : nullptr;
}

void CameraBrain::UpdateCamera(float dt) {
    VirtualCamera* next = VirtualCamera::Highest();
    if (!next) {
        active_ = nullptr;
        blendDuration_ = 0;
        return;
    }
    // Components go only with their object, and a later one comes after the first: the first
    // camera found stays the one GetComponent finds.
    if (!camera_) camera_ = gameObject->GetComponent<Camera>();
    Camera* camera = camera_;
    if (next != ActiveCamera()) {
        float blend = next->blendInTime >= 0 ? next->blendInTime : defaultBlend;
        // The first rig ever cuts in; later ones blend from wherever the camera is now, which
        // also covers a take-over in the middle of another blend.
        if (drivenBefore_ && blend > 0) {
            fromPosition_ = transform->Position();
            fromRotation_ = transform->Rotation();
            fromFov_ = camera ? camera->fieldOfView : next->FieldOfView();
            blendDuration_ = blend;
            blendElapsed_ = 0;
        } else {
            blendDuration_ = 0;
        }
        active_ = next;
        activeLife_ = next->gameObject->LifeToken();
        drivenBefore_ = true;
    }

    Vector3 position = next->Position();
    Quaternion rotation = next->Rotation();
    float fov = next->FieldOfView();
    if (blendDuration_ > 0) {
        blendElapsed_ += std::max(0.f, dt);
        float t = EaseInOut(blendElapsed_ / blendDuration_);
        position = Vector3::Lerp(fromPosition_, position, t);
        rotation = Quaternion::Slerp(fromRotation_, rotation, t);
        fov = fromFov_ + (fov - fromFov_) * t;
        if (blendElapsed_ >= blendDuration_) blendDuration_ = 0;
    }
    transform->SetPosition(position);
    turn_.Set(*transform, rotation);
    if (camera) camera->fieldOfView = fov;
}

void CameraBrain::LateUpdate() {
    UpdateCamera(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace engine
