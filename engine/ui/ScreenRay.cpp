#include "engine/ui/ScreenRay.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool ScreenRay::HitLocalPlane(const Transform& plane, Vector2& local, float& distance) const {
    // A scale of 0 (a dialog shrunk shut) would map every point onto the pivot.
    Vector3 scale = plane.LossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    Vector3 normal = plane.TransformDirection(Vector3::Forward());
    float along = Vector3::Dot(direction, normal);
    if (std::fabs(along) < 1e-6f) return false;
    float t = Vector3::Dot(plane.Position() - origin, normal) / along;
    if (t < 0) return false;
    Vector3 p = plane.InverseTransformPoint(origin + direction * t);
    local = {p.x, p.y};
    distance = t;
    return true;
}

}  // namespace engine
