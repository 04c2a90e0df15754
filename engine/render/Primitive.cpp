/*
 * Describes built-in shapes as small comparable keys and turns a key into geometry on request. The
 * factories fill in shape, parameters and segment count, ForScreenRadius may swap a key for a
 * coarser one, and Build makes the mesh. Hash agrees with the key's equality, so equal keys can
 * share one cached mesh.
 */
#include "engine/render/Primitive.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
Primitive Make(PrimitiveShape shape, std::array<float, 4> params, int segments) {
    Primitive p;
    p.shape = shape;
    p.params = params;
    p.segments = segments;
    return p;
}
}  // namespace

Primitive Primitive::Box() {
    return Make(PrimitiveShape::Box, {}, 0);
}
Primitive Primitive::RoundedBox(const Vector3& size, float radius, int segments) {
    return Make(PrimitiveShape::RoundedBox, {size.x, size.y, size.z, radius}, segments);
}
Primitive Primitive::Cylinder(int segments) {
    return Make(PrimitiveShape::Cylinder, {}, segments);
}
Primitive Primitive::Sphere(int segments) {
    return Make(PrimitiveShape::Sphere, {}, segments);
}
Primitive Primitive::Capsule(float radius, float height, int segments) {
    return Make(PrimitiveShape::Capsule, {radius, height, 0, 0}, segments);
}
Primitive Primitive::Disc(int segments) {
    return Make(PrimitiveShape::Disc, {}, segments);
}
Primitive Primitive::Ring(float innerRadius, float outerRadius, float arc, int segments) {
    // Snaps to whole degrees so that close values share a key: 0.333 and 0.334 give 119.88 and
    // 120.24, both stored as 120 / 360.
    float degrees = std::round(std::clamp(arc, 0.f, 1.f) * 360.f);
    return Make(PrimitiveShape::Ring, {innerRadius, outerRadius, degrees / 360.f, 0}, segments);
}
Primitive Primitive::Quad() {
    return Make(PrimitiveShape::Quad, {}, 0);
}

// Tries half the segments first, then three quarters, and takes the first that is close enough.
// With 24 segments at 15 pixels, 12 is off by about 0.51 and fails, while 18 is cut to 16, is off
// by about 0.29 and passes. At 20 pixels 16 is off by about 0.38, so the shape stays as it is.
Primitive Primitive::ForScreenRadius(float pixels) const {
    if (shape != PrimitiveShape::Sphere && shape != PrimitiveShape::Cylinder &&
        shape != PrimitiveShape::Capsule)
        return *this;
    // A circle of radius r drawn with n segments falls short of it by r (1 - cos(pi / n)) at
    // the middle of each; the coarser outline lies between that and this one's.
    constexpr float kOutlineError = 1.f / 3;
    constexpr float kPi = 3.14159265358979f;
    for (int n : {segments / 2, segments * 3 / 4}) {
        n -= n % 4;  // whole rings for the round ends
        if (n < 8 || n >= segments) continue;
        if (pixels * (1 - std::cos(kPi / n)) <= kOutlineError) {
            // A copy keeps the shape and parameters, so size and proportions don't change.
            Primitive coarser = *this;
            coarser.segments = n;
            return coarser;
        }
    }
    return *this;
}

// Unit shapes are built with radius 0.5 or side 1, so a part's scale is directly its size; the
// others read their dimensions from params in the order their factory stored them.
Mesh Primitive::Build() const {
    const auto& p = params;
    switch (shape) {
        case PrimitiveShape::Box:
            return Mesh::Box(Vector3::One());
        case PrimitiveShape::RoundedBox:
            return Mesh::RoundedBox({p[0], p[1], p[2]}, p[3], segments);
        case PrimitiveShape::Cylinder:
            return Mesh::Cylinder(0.5f, 1, segments);
        case PrimitiveShape::Sphere:
            return Mesh::Sphere(0.5f, segments);
        case PrimitiveShape::Capsule:
            return Mesh::Capsule(p[0], p[1], segments);
        case PrimitiveShape::Disc:
            return Mesh::Disc(0.5f, segments);
        case PrimitiveShape::Ring:
            return Mesh::Ring(p[0], p[1], p[2], segments);
        case PrimitiveShape::Quad:
            return Mesh::Quad(1, 1);
    }
    return {};
}

size_t Primitive::Hash() const {
    size_t h = static_cast<size_t>(shape) * 0x9E3779B97F4A7C15ull ^ static_cast<size_t>(segments);
    // Negative zero equals zero when keys are compared but has different bits, so both are hashed
    // as 0. Multiplying after each value makes the order of the parameters count.
    for (float f : params) h = (h ^ std::bit_cast<uint32_t>(f == 0 ? 0.f : f)) * 0x100000001B3ull;
    return h;
}

}  // namespace engine
