#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveShape : unsigned char {
    Box,
    RoundedBox,
    Cylinder,
    Sphere,
    Capsule,
    Disc,
    Ring,
    Quad,
};

// Names a built-in shape and the parameters that change its geometry. Shapes that stretch
// cleanly are unit-sized and take their size from the part's scale; the others carry their
// proportions, so that each distinct key is built and uploaded once and shared by every part.
struct Primitive {
    PrimitiveShape shape = PrimitiveShape::Box;
    std::array<float, 4> params{};
    int segments = 0;

    // 1 x 1 x 1.
    static Primitive Box();
    static Primitive RoundedBox(const Vector3& size, float radius, int segments = 2);
    // Diameter 1, height 1, along y.
    static Primitive Cylinder(int segments = 24);
    // Diameter 1.
    static Primitive Sphere(int segments = 16);
    // Along y; `height` includes the two half-spheres.
    static Primitive Capsule(float radius, float height, int segments = 12);
    // Diameter 1 on the floor plane, facing up.
    static Primitive Disc(int segments = 32);
    // On the floor plane, facing up; `arc` is rounded to whole degrees so a filling progress
    // ring builds at most 360 shapes.
    static Primitive Ring(float innerRadius, float outerRadius, float arc = 1, int segments = 48);
    // 1 x 1 on the x/y plane, facing -z.
    static Primitive Quad();

    // The same shape with as few segments as keep its outline within a third of a pixel of
    // this one's when it is `pixels` in radius on the screen: half or three quarters of its
    // own, for spheres, cylinders and capsules (at least 8); itself otherwise.
    Primitive ForScreenRadius(float pixels) const;

    Mesh Build() const;
    size_t Hash() const;
    bool operator==(const Primitive& o) const = default;
};

struct PrimitiveHash {
    size_t operator()(const Primitive& p) const { return p.Hash(); }
};

}  // namespace engine
