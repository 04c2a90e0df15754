#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// What the navigation mesh is built from: the walkable floor and the footprints of everything
// standing on it, all on the flat floor at height `floorY`. Only x and z of the centres are read.
struct NavMeshGeometry {
    // An axis-aligned piece of floor.
    struct Rect {
        Vector3 center;
        float sizeX = 0;
        float sizeZ = 0;
    };
    // A box footprint, turned about +y by `yawDegrees` (the same sense as Quaternion::Euler).
    struct Box {
        Vector3 center;
        float sizeX = 0;
        float sizeZ = 0;
        float yawDegrees = 0;
    };
    struct Circle {
        Vector3 center;
        float radius = 0;
    };

    float floorY = 0;
    std::vector<Rect> floors;
    std::vector<Box> boxes;
    std::vector<Circle> circles;
};

}  // namespace engine
