#include "engine/navigation/NavMesh.h"

#include <cmath>

namespace engine {

float NavMesh::WalkableArea() const {
    float area = 0;
    for (const auto& outline : Polygons()) {
        float twice = 0;
        for (size_t i = 0, n = outline.size(); i < n; ++i) {
            const Vector3& a = outline[i];
            const Vector3& b = outline[(i + 1) % n];
            twice += a.x * b.z - b.x * a.z;
        }
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

}  // namespace engine
