#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// The line of sight through one screen point, in world space. For the screen-space UI it runs
// straight along +z; for a canvas in the 3D scene it starts at the camera.
struct ScreenRay {
    Vector3 origin;
    Vector3 direction;  // unit length

    // Where the ray meets the x/y plane of `plane` (z = 0 in its local space), in its local
    // coordinates, and how far along the ray. False when the ray runs along the plane, meets it
    // behind the ray's start, or when the plane is flattened to nothing (scale 0 on x or y).
    bool HitLocalPlane(const Transform& plane, Vector2& local, float& distance) const;
};

}  // namespace engine
