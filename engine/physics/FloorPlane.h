#pragma once

// The one place where scene coordinates meet Box2D. Box2D simulates the floor seen from above:
// scene x is Box2D x, scene z is Box2D y, and height (y) stays out of the simulation.
// Include this only from .cpp files: it brings in Box2D.

#include <box2d/b2_math.h>

#include <numbers>

#include "engine/math/Vector3.h"

namespace engine {

struct FloorPlane {
    static b2Vec2 ToB2(const Vector3& v) { return {v.x, v.z}; }
    static Vector3 ToVector3(const b2Vec2& p, float y = 0) { return {p.x, y, p.y}; }

    // A positive yaw turns +z toward +x, which seen from above (x right, z up the page) is
    // clockwise; Box2D angles are counter-clockwise radians.
    static float ToB2Angle(float yawDegrees) { return -yawDegrees * kDegToRad; }
    static float ToYawDegrees(float b2Angle) { return -b2Angle * kRadToDeg; }

  private:
    static constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
    static constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
};

}  // namespace engine
