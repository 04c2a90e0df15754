#pragma once

#include <variant>

#include "engine/math/Vector3.h"

namespace engine {

// Collider shapes in the body's local frame. Only the floor plane counts (x and z); the y
// parts are accepted so scene data can be passed through unchanged.

// A box of full extents `size`, centred at `center`, turned by `yawDegrees` about y.
struct BoxShape {
    Vector3 size{1, 1, 1};
    Vector3 center;
    float yawDegrees = 0;
};

// A sphere, seen from above: a circle.
struct SphereShape {
    float radius = 0.5f;
    Vector3 center;
};

// The local axis a capsule's length runs along.
enum class CapsuleAxis { X, Y, Z };

// A capsule of total length `height` (caps included). Upright (Y) it is a circle from above;
// lying along X or Z it is a stadium: a rectangle with half circles at both ends.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2;
    CapsuleAxis axis = CapsuleAxis::Y;
    Vector3 center;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

}  // namespace engine
