/*
 * Builds indexed triangle meshes for simple shapes, centred on the origin. Helpers append vertices
 * with their normals and join them as grids or fans without regard to winding. The shapes then
 * call OrientTriangles, which turns the triangles to agree with the normals, so it has to come
 * after the last vertex and index. Vertices are repeated wherever two faces need different
 * normals, and at the seam of round shapes.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

uint16_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal) {
    // The highest index handed out is 65534, which fits the 16-bit return type.
    assert(mesh.vertices.size() < 65535 && "mesh too large for 16-bit indices");
    mesh.vertices.push_back({position, normal});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// Skips triangles without area (poles of a sphere, flat sides of a fully rounded box).
void AddTriangle(Mesh& mesh, uint16_t a, uint16_t b, uint16_t c) {
    const Vector3& pa = mesh.vertices[a].position;
    Vector3 n = Vector3::Cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    // The cross product is twice the triangle's area long, so this drops areas below about 5e-8.
    if (n.SqrMagnitude() < 1e-14f) return;
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A row-major grid of (rows x columns) vertices starting at `first`, joined into quads.
void AddGrid(Mesh& mesh, uint16_t first, int rows, int columns) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // With first = 10 and 4 columns, row 1, column 2 is vertex 10 + 4 + 2 = 16.
            auto at = [&](int rr, int cc) {
                return static_cast<uint16_t>(first + rr * columns + cc);
            };
            AddTriangle(mesh, at(r, c), at(r + 1, c), at(r + 1, c + 1));
            AddTriangle(mesh, at(r, c), at(r + 1, c + 1), at(r, c + 1));
        }
}

// One ring of a shape of revolution about y.
struct ProfilePoint {
    // The normal is given as a part pointing away from the axis and a part along y; AddLathe
    // normalises it.
    float radius, y;
    float normalRadial, normalY;
};

// Revolves the profile (top to bottom) about the y axis.
void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int j = 0; j <= segments; ++j) {
            float phi = 2 * kPi * j / segments;
            Vector3 dir{std::sin(phi), 0, std::cos(phi)};
            AddVertex(mesh, dir * p.radius + Vector3{0, p.y, 0},
                      (dir * p.normalRadial + Vector3{0, p.normalY, 0}).Normalized());
        }
    AddGrid(mesh, first, static_cast<int>(profile.size()), segments + 1);
}

void AddCap(Mesh& mesh, float radius, float y, float normalY, int segments) {
    // The cap has vertices of its own even where a side already has a rim, because its normals
    // point along y and the edge must look sharp.
    uint16_t centre = AddVertex(mesh, {0, y, 0}, {0, normalY, 0});
    uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        float phi = 2 * kPi * j / segments;
        AddVertex(mesh, {std::sin(phi) * radius, y, std::cos(phi) * radius}, {0, normalY, 0});
    }
    for (int j = 0; j < segments; ++j)
        AddTriangle(mesh, centre, static_cast<uint16_t>(first + j),
                    static_cast<uint16_t>(first + j + 1));
}

// Latitude rings of a half-sphere: from the pole (angle 0) to the equator (angle 90 degrees),
// or from the equator to the other pole.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float radius, float centreY, bool top,
                          int rings) {
    for (int i = 0; i <= rings; ++i) {
        // With 2 rings the top half gives 0, 45 and 90 degrees and the bottom half 90, 135 and
        // 180, so each half includes the equator.
        float theta = (top ? 0.f : kPi / 2) + kPi / 2 * i / rings;
        float s = std::sin(theta), c = std::cos(theta);
        // On a sphere the normal is the direction from the centre, so sine and cosine serve for
        // both position and normal.
        out.push_back({radius * s, centreY + radius * c, s, c});
    }
}

}  // namespace

void Mesh::OrientTriangles() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + 1]];
        const MeshVertex& c = vertices[indices[i + 2]];
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        // A negative dot product means the winding faces against the summed vertex normals;
        // swapping two corners reverses it.
        if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(indices[i + 1], indices[i + 2]);
    }
}

Mesh Mesh::Box(const Vector3& size) {
    Mesh mesh;
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            Vector3 n = axes[axis] * sign;
            // The other two axes follow in cyclic order: for y (1) they are z (2) and x (0).
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vector3 centre = Vector3::Scale(n, h);
            Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
            // The four corners are added in the row order that AddGrid expects for a 2 x 2 grid.
            // No face shares vertices with another, which keeps the edges sharp.
            uint16_t first = AddVertex(mesh, centre - hu - hv, n);
            AddVertex(mesh, centre + hu - hv, n);
            AddVertex(mesh, centre - hu + hv, n);
            AddVertex(mesh, centre + hu + hv, n);
            AddGrid(mesh, first, 2, 2);
        }
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::RoundedBox(const Vector3& size, float radius, int segments) {
    Vector3 h = size * 0.5f;
    // The radius cannot exceed the smallest half size: a 2 x 1 x 4 box asked for 0.8 gets 0.5.
    radius = std::min({radius, h.x, h.y, h.z});
    if (radius <= 0) return Box(size);
    segments = std::max(segments, 1);
    // Half the size of the inner box, from whose surface the rounded one lies exactly `radius`
    // away.
    Vector3 inner = h - Vector3::One() * radius;

    // Samples along one axis: the rounded stretch near each end, the flat middle in between.
    auto samples = [&](float e, float in) {
        // With e = 1, radius 0.2 and 2 segments this gives about -1, -0.94, -0.8, 0.8, 0.94 and 1.
        // When `in` is 0 the two middle samples coincide, and AddTriangle drops the empty strip
        // between them.
        std::vector<float> out;
        for (int k = 0; k <= segments; ++k)
            out.push_back(-in - radius * std::cos(kPi / 2 * k / segments));
        for (int k = segments; k >= 0; --k)
            out.push_back(in + radius * std::cos(kPi / 2 * k / segments));
        // Setting the ends exactly, free of rounding, gives neighbouring faces the same points
        // along their common edge, so no cracks appear.
        out.front() = -e;
        out.back() = e;
        return out;
    };
    const float he[3] = {h.x, h.y, h.z}, hi[3] = {inner.x, inner.y, inner.z};

    Mesh mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            std::vector<float> us = samples(he[ua], hi[ua]), vs = samples(he[va], hi[va]);
            uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
            for (float u : us)
                for (float v : vs) {
                    float p[3];
                    p[axis] = sign * he[axis];
                    p[ua] = u;
                    p[va] = v;
                    // Project the point of the sharp box onto the rounded one.
                    float c[3];
                    // The core is the nearest point of the inner box. For half size 1 and radius
                    // 0.2, p = (1, 1, 0) has core (0.8, 0.8, 0) and lands at about (0.94, 0.94,
                    // 0).
                    for (int i = 0; i < 3; ++i) c[i] = std::clamp(p[i], -hi[i], hi[i]);
                    Vector3 core{c[0], c[1], c[2]};
                    // Never a zero vector: along `axis` the point is `radius` away from its core.
                    // On the flat middle of a face that is the only difference, so the normal is
                    // the face's own.
                    Vector3 n = (Vector3{p[0], p[1], p[2]} - core).Normalized();
                    AddVertex(mesh, core + n * radius, n);
                }
            AddGrid(mesh, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
        }
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    // Two rings with purely radial normals make the side; the caps bring their own flat normals.
    AddLathe(mesh, {{radius, height / 2, 1, 0}, {radius, -height / 2, 1, 0}}, segments);
    AddCap(mesh, radius, height / 2, 1, segments);
    AddCap(mesh, radius, -height / 2, -1, segments);
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::Sphere(float radius, int segments) {
    segments = std::max(segments, 4);
    // A quarter turn gets a quarter of the segments, so steps from pole to pole match those round
    // the axis: 16 segments give 4 rings per half.
    int rings = std::max(segments / 4, 1);
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, radius, 0, true, rings);
    profile.pop_back();  // the equator is the first ring of the lower half
    AddHemisphereProfile(profile, radius, 0, false, rings);
    Mesh mesh;
    AddLathe(mesh, profile, segments);
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 4);
    int rings = std::max(segments / 4, 1);
    // `height` includes both round ends: height 2 with radius 0.5 leaves 0.5 on either side of the
    // middle. A height below twice the radius gives a sphere.
    float half = std::max(height / 2 - radius, 0.f);
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, radius, half, true, rings);
    // Unlike in Sphere, both equators stay, since the strip between them is the straight side.
    AddHemisphereProfile(profile, radius, -half, false, rings);
    Mesh mesh;
    AddLathe(mesh, profile, segments);
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::Disc(float radius, int segments) {
    Mesh mesh;
    AddCap(mesh, radius, 0, 1, std::max(segments, 3));
    mesh.doubleSided = true;
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::Ring(float innerRadius, float outerRadius, float arc, int segments) {
    Mesh mesh;
    mesh.doubleSided = true;
    arc = std::clamp(arc, 0.f, 1.f);
    // An empty ring is a valid result: no vertices, but doubleSided already set.
    if (arc <= 0 || outerRadius <= innerRadius) return mesh;
    // `arc` is a fraction of a full turn, and the steps shrink with it: 32 segments at 0.25 give 8
    // steps.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(segments, 3) * arc)));
    uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
    for (int j = 0; j <= steps; ++j) {
        float phi = 2 * kPi * arc * j / steps;
        Vector3 dir{std::sin(phi), 0, std::cos(phi)};
        // Outer and inner vertices alternate, so each step is a grid row of two columns. The sweep
        // starts at +z and turns towards +x.
        AddVertex(mesh, dir * outerRadius, Vector3::Up());
        AddVertex(mesh, dir * innerRadius, Vector3::Up());
    }
    AddGrid(mesh, first, steps + 1, 2);
    mesh.OrientTriangles();
    return mesh;
}

Mesh Mesh::Quad(float width, float height) {
    Mesh mesh;
    mesh.doubleSided = true;
    // The quad stands in the xy plane with its normal towards -z.
    Vector3 n{0, 0, -1};
    uint16_t first = AddVertex(mesh, {-width / 2, -height / 2, 0}, n);
    AddVertex(mesh, {width / 2, -height / 2, 0}, n);
    AddVertex(mesh, {-width / 2, height / 2, 0}, n);
    AddVertex(mesh, {width / 2, height / 2, 0}, n);
    AddGrid(mesh, first, 2, 2);
    mesh.OrientTriangles();
    return mesh;
}

}  // namespace engine
