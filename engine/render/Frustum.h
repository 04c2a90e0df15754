#pragma once

#include <array>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The six planes of what a view-projection matrix shows, to skip things out of sight before
// the GPU transforms them.
class Frustum {
  public:
    explicit Frustum(const Matrix4& viewProjection);

    // False only when the whole sphere lies outside.
    bool SeesSphere(const Vector3& centre, float radius) const;

  private:
    struct Plane {
        Vector3 normal;
        float distance;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine
