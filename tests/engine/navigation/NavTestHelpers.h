#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace navtest {

using engine::NavMeshGeometry;
using engine::Vector3;

// The default agent's radius and the default cell size: what tolerances are made of.
inline constexpr float kRadius = engine::NavMeshSettings{}.agentRadius;
inline constexpr float kCell = engine::NavMeshSettings{}.cellSize;

inline float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline float PathLength(const std::vector<Vector3>& path) {
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += FlatDistance(path[i - 1], path[i]);
    return total;
}

// Signed distance on the floor from `p` to an axis-aligned rectangle of half sizes hx, hz
// centred at the origin: negative inside.
inline float SignedRectDistance(float x, float z, float hx, float hz) {
    const float dx = std::abs(x) - hx, dz = std::abs(z) - hz;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f));
    return outside + std::min(std::max(dx, dz), 0.0f);
}

inline float SignedDistance(const NavMeshGeometry::Box& b, const Vector3& p) {
    const Vector3 local = engine::Quaternion::Euler(0, b.yawDegrees, 0).Inverse() * (p - b.center);
    return SignedRectDistance(local.x, local.z, b.sizeX * 0.5f, b.sizeZ * 0.5f);
}

inline float SignedDistance(const NavMeshGeometry::Circle& c, const Vector3& p) {
    return FlatDistance(p, c.center) - c.radius;
}

// Distance from `p` to the nearest obstacle of `g`; negative inside one.
inline float ObstacleDistance(const NavMeshGeometry& g, const Vector3& p) {
    float d = INFINITY;
    for (const auto& b : g.boxes) d = std::min(d, SignedDistance(b, p));
    for (const auto& c : g.circles) d = std::min(d, SignedDistance(c, p));
    return d;
}

// The smallest obstacle distance met along the path, sampled every 2 cm.
inline float PathClearance(const NavMeshGeometry& g, const std::vector<Vector3>& path) {
    float clearance = INFINITY;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int samples = 1 + static_cast<int>(FlatDistance(path[i - 1], path[i]) / 0.02f);
        for (int s = 0; s <= samples; ++s) {
            const Vector3 p = Vector3::Lerp(path[i - 1], path[i], float(s) / samples);
            clearance = std::min(clearance, ObstacleDistance(g, p));
        }
    }
    return clearance;
}

inline NavMeshGeometry Floor(float sizeX, float sizeZ) {
    NavMeshGeometry g;
    g.floors.push_back({{0, 0, 0}, sizeX, sizeZ});
    return g;
}

}  // namespace navtest
