#include "engine/camera/FollowRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
}  // namespace

FollowRig::FollowRig() {
    followOffset = kDefaultOffset;
    priority = kDefaultPriority;
}

Vector3 FollowRig::AimGap() const {
    return followOffset - lookAtOffset;
}

float FollowRig::PitchDegrees() const {
    Vector3 gap = AimGap();
    return std::atan2(gap.y, -gap.z) * kRadToDeg;
}

float FollowRig::FovToFit(float width, float distance, float aspect) {
    if (!(width > 0) || !(distance > 0) || !(aspect > 0)) return 60;
    return 2 * std::atan(width * 0.5f / distance / aspect) * kRadToDeg;
}

float FollowRig::FieldOfView() const {
    if (frameWidth <= 0) return fieldOfView;
    FovFrom from{AimGap(), frameWidth, fieldOfView, Screen::width, Screen::height};
    if (fovFrom_ == from) return fov_;
    fovFrom_ = from;
    float aspect = Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.f;
    // A screen wider than the portrait reference shows more at the sides, not a closer view.
    aspect = std::min(aspect, kWidestAspect);
    Vector3 gap = AimGap();
    Vector3 flat{0, gap.y, gap.z};
    fov_ = FovToFit(frameWidth, flat.Magnitude(), aspect);
    return fov_;
}

void FollowRig::UpdateRig(float dt) {
    FollowTarget(dt);
    // Pitch only, whatever a look-at target would turn it to while the rig catches up: the
    // view stays square to the floor's axes. (So the look-at turn is not worked out at all.)
    PitchFrom from{AimGap()};
    if (pitchFrom_ != from) {
        pitchFrom_ = from;
        pitch_ = Quaternion::Euler(PitchDegrees(), 0, 0);
    }
    turn_.Set(*transform, pitch_);
}

}  // namespace engine
