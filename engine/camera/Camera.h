#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"

namespace engine {

// A perspective camera looking along its object's +z. Objects on a layer whose bit is clear in
// `cullingMask` are not drawn by it. The first enabled camera tagged "MainCamera" is Main().
class Camera : public Component {
  public:
    float fieldOfView = 40;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 200;
    uint32_t cullingMask = 0xFFFFFFFFu;

    static Camera* Main();

    bool SeesLayer(int layer) const { return (cullingMask >> layer) & 1u; }
    float Aspect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    // Pixel coordinates with (0, 0) at the bottom left; z is the distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // A point on the ray through a pixel, `depth` units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector2& screen, float depth) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
