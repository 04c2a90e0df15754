#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// Triangle geometry on the CPU. Triangles are wound so that cross(b - a, c - a) points along
// the vertex normals (outward); the renderer culls against that. The builders make the shapes
// the game's models are assembled from, all centred on the origin.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Flat shapes are seen from both sides.
    bool doubleSided = false;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    static Mesh Box(const Vector3& size);
    // A box whose edges and corners are rounded with `radius` (at most half the smallest side).
    static Mesh RoundedBox(const Vector3& size, float radius, int segments);
    // Along y, from -height/2 to +height/2, with flat caps.
    static Mesh Cylinder(float radius, float height, int segments);
    static Mesh Sphere(float radius, int segments);
    // Along y; `height` includes both half-spheres (it is at least 2 * radius).
    static Mesh Capsule(float radius, float height, int segments);
    // On the x/z plane, facing +y.
    static Mesh Disc(float radius, int segments);
    // On the x/z plane, facing +y. `arc` (0..1) keeps the part that starts at +z and turns
    // toward +x (clockwise seen from above), as a progress ring fills.
    static Mesh Ring(float innerRadius, float outerRadius, float arc, int segments);
    // On the x/y plane, facing -z (toward a camera that looks along +z).
    static Mesh Quad(float width, float height);

    // Turns every triangle so that its winding agrees with its vertex normals.
    void OrientTriangles();
};

}  // namespace engine
