#pragma once

#include <cstring>
#include <optional>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/WorldRotationSetter.h"

namespace engine {

// The normal view: a three-quarter view from above that follows its target and never turns
// about the vertical axis, so screen-right is world +x and screen-up is world +z (a drag to
// the right walks the keeper to the right of the screen). It aims at the target moved by
// `lookAtOffset` (ahead of the keeper, so more of the way ahead shows); `followOffset` is the
// rig's place from the target, so the pitch is that of the gap between the two. The field of
// view follows the screen's shape so that `frameWidth` world units across fill the screen's
// width at the aimed point's depth, on any portrait phone; a wider window (a desktop's) sees
// more to the sides at the reference portrait's field of view.
class FollowRig : public VirtualCamera {
  public:
    static constexpr Vector3 kDefaultOffset{0, 14, -11};  // looks down about 51.8 degrees
    static constexpr float kDefaultFrameWidth = 16;       // a shop floor, wall to wall
    static constexpr int kDefaultPriority = 10;  // the blind-box close-up rises to 11, rests at 9
    // The portrait reference, 1080 x 1920: wider screens keep its field of view.
    static constexpr float kWidestAspect = 1080.f / 1920.f;

    FollowRig();

    float frameWidth = kDefaultFrameWidth;  // 0 keeps `fieldOfView` as set

    // Degrees below the horizon, from the offsets.
    float PitchDegrees() const;
    float FieldOfView() const override;
    void UpdateRig(float dt) override;

    // The vertical field of view (degrees) that shows `width` units across at `distance` on a
    // screen of `aspect` (width / height).
    static float FovToFit(float width, float distance, float aspect);

  private:
    // From the aimed point to the rig.
    Vector3 AimGap() const;

    // The pitch and the field of view are worked out again only when what they come from
    // changed (compared bit for bit), the same numbers as working them out every frame.
    struct PitchFrom {
        Vector3 gap;
        bool operator==(const PitchFrom& o) const { return SameBits(*this, o); }
    };
    struct FovFrom {
        Vector3 gap;
        float frameWidth, fieldOfView;
        int screenWidth, screenHeight;
        bool operator==(const FovFrom& o) const { return SameBits(*this, o); }
    };
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    std::optional<PitchFrom> pitchFrom_;
    Quaternion pitch_;
    mutable std::optional<FovFrom> fovFrom_;
    mutable float fov_ = 0;
    WorldRotationSetter turn_;
};

}  // namespace engine
