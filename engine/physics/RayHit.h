#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderRef.h"

namespace engine {

// The first collider a floor ray meets. `point` keeps the ray origin's y; `normal` is
// horizontal and faces the ray.
struct RayHit {
    ColliderRef collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

}  // namespace engine
