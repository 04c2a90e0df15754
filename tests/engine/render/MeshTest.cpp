/*
 * Checks the generated meshes for shape, size and winding, then the primitives that describe them:
 * their equality, their hashes and the reduced detail chosen for small sizes on screen. The
 * parameterized test builds each primitive and inspects its vertices and triangles. The detail
 * tests compare outlines by calculation, with OutlineGap giving the error in units of the radius,
 * which the caller scales to pixels. Changes to default segment counts or to rounding show up in
 * the later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Primitive.h"

using namespace engine;

namespace {

struct ShapeCase {
    std::string name;
    Primitive primitive;
    Vector3 size;  // expected extent of the bounds
    bool closed;   // convex around the origin: every normal points away from it
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, AreWellFormedAndSizedAndWoundAlongTheirNormals) {
    const ShapeCase& c = GetParam();
    Mesh mesh = c.primitive.Build();
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_GT(mesh.TriangleCount(), 0);
    // Flat shapes can be seen from behind and so need both sides drawn; closed ones hide their
    // inside.
    EXPECT_EQ(mesh.doubleSided, !c.closed);

    // Starts inside out, so the first vertex replaces both corners.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
        // Holds only for convex shapes centred on the origin. In a flat shape at y = 0 or z = 0
        // the normal is at right angles to the position and the product would be 0.
        if (c.closed) {
            EXPECT_GT(Vector3::Dot(v.normal, v.position), 0) << c.name;
        }
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    Vector3 extent = hi - lo;
    EXPECT_NEAR(extent.x, c.size.x, 1e-3f);
    EXPECT_NEAR(extent.y, c.size.y, 1e-3f);
    EXPECT_NEAR(extent.z, c.size.z, 1e-3f);

    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side the triangle is wound towards, and its length is
        // twice the area. A zero length therefore means a collapsed triangle, and a negative
        // product with the summed normals means reversed winding.
        Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
        EXPECT_GT(face.SqrMagnitude(), 0) << c.name << " has a triangle without area";
        EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + d.normal), 0)
            << c.name << " triangle " << i / 3 << " is wound against its normals";
    }
}

// The capsule's 1.5 is its full height, caps included, and its width is twice the radius of 0.25.
// Flat shapes expect exactly one extent of 0.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", Primitive::Box(), {1, 1, 1}, true},
        ShapeCase{"RoundedBox", Primitive::RoundedBox({2, 1, 0.5f}, 0.1f), {2, 1, 0.5f}, true},
        ShapeCase{"FullyRoundedBox", Primitive::RoundedBox({1, 1, 1}, 0.5f), {1, 1, 1}, true},
        ShapeCase{"Cylinder", Primitive::Cylinder(), {1, 1, 1}, true},
        ShapeCase{"Sphere", Primitive::Sphere(), {1, 1, 1}, true},
        ShapeCase{"Capsule", Primitive::Capsule(0.25f, 1.5f), {0.5f, 1.5f, 0.5f}, true},
        ShapeCase{"Disc", Primitive::Disc(), {1, 0, 1}, false},
        ShapeCase{"Ring", Primitive::Ring(0.4f, 0.5f), {1, 0, 1}, false},
        ShapeCase{"Quad", Primitive::Quad(), {1, 1, 0}, false}),
    [](const auto& info) { return info.param.name; });

TEST(MeshRing, ArcStartsAtForwardAndTurnsTowardRight) {
    Mesh half = Mesh::Ring(0.4f, 0.5f, 0.5f, 48);
    ASSERT_GT(half.TriangleCount(), 0);
    // Half an arc that starts at +z and turns towards +x stays where x is not negative; a quarter
    // also keeps z from going negative. Turning the other way would fail the x check, and the
    // small tolerance absorbs rounding at the ends.
    for (const MeshVertex& v : half.vertices) EXPECT_GE(v.position.x, -1e-4f);

    Mesh quarter = Mesh::Ring(0.4f, 0.5f, 0.25f, 48);
    for (const MeshVertex& v : quarter.vertices) {
        EXPECT_GE(v.position.x, -1e-4f);
        EXPECT_GE(v.position.z, -1e-4f);
    }
    EXPECT_TRUE(Mesh::Ring(0.4f, 0.5f, 0, 48).indices.empty());
    EXPECT_TRUE(Mesh::Ring(0.5f, 0.4f, 1, 48).indices.empty()) << "inner beyond outer";
}

TEST(MeshRoundedBox, RadiusIsLimitedToHalfTheSmallestSide) {
    Mesh mesh = Mesh::RoundedBox({1, 0.2f, 1}, 5, 3);
    float top = -1;
    for (const MeshVertex& v : mesh.vertices) top = std::max(top, v.position.y);
    // The smallest side is 0.2, so the radius of 5 is cut to 0.1. The top must then still be at
    // half the height, 0.1, and not pushed out by the radius.
    EXPECT_NEAR(top, 0.1f, 1e-4f);
    EXPECT_EQ(Mesh::RoundedBox({1, 1, 1}, 0, 3).vertices.size(),
              Mesh::Box({1, 1, 1}).vertices.size())
        << "no radius is a plain box";
}

TEST(PrimitiveKey, EqualShapesShareAKeyAndDifferentOnesDoNot) {
    EXPECT_EQ(Primitive::Sphere(), Primitive::Sphere());
    EXPECT_EQ(Primitive::Sphere().Hash(), Primitive::Sphere().Hash());
    EXPECT_NE(Primitive::Sphere(16), Primitive::Sphere(24));
    EXPECT_NE(Primitive::Box(), Primitive::Quad());
    EXPECT_NE(Primitive::Capsule(0.25f, 1), Primitive::Capsule(0.25f, 2));
    // Progress rings round to whole degrees, so a filling ring reuses its shapes.
    EXPECT_EQ(Primitive::Ring(0.4f, 0.5f, 0.5f), Primitive::Ring(0.4f, 0.5f, 0.5001f));
    // In degrees 0.5 is 180 and 0.5001 is 180.04, which rounds to the same shape; 0.51 is 183.6
    // and rounds to 184, a different one.
    EXPECT_NE(Primitive::Ring(0.4f, 0.5f, 0.5f), Primitive::Ring(0.4f, 0.5f, 0.51f));
    EXPECT_EQ(Primitive::Ring(0.4f, 0.5f, 2), Primitive::Ring(0.4f, 0.5f, 1)) << "arc clamps to 1";
}

}  // namespace

// The largest gap between the outline of a shape's widest ring (its corners on the unit
// circle, y = 0 for spheres) and a finer shape's: the finer one bulges out between corners.
float OutlineGap(const Primitive& coarse, const Primitive& fine) {
    auto ringRadius = [](const Primitive& p, float angle) {
        // A regular n-gon inscribed in radius 1: distance to its edge along `angle`.
        float step = 2 * 3.14159265f / p.segments;
        // Measures the angle from the middle of its edge, so it runs from -step / 2 to step / 2.
        // At a corner the result below is 1, and at the middle of an edge it is cos(step / 2):
        // about 0.924 for 8 segments.
        float off = std::fmod(angle, step) - step / 2;
        return std::cos(step / 2) / std::cos(off);
    };
    float worst = 0;
    // Samples every tenth of a degree around the whole circle, since the corners of the two
    // outlines need not line up.
    for (int i = 0; i < 3600; ++i) {
        float a = i * 2 * 3.14159265f / 3600;
        worst = std::max(worst, ringRadius(fine, a) - ringRadius(coarse, a));
    }
    return worst;
}

TEST(PrimitiveForScreenRadius, TakesFewerSegmentsOnlyWhereTheOutlineMovesLessThanAThirdOfAPixel) {
    for (const Primitive& own :
         {Primitive::Sphere(), Primitive::Cylinder(), Primitive::Capsule(0.5f, 2),
          Primitive::Sphere(32), Primitive::Cylinder(8)}) {
        // Starts again for each shape, because the rule that segments never drop as the radius
        // grows holds within one shape only.
        int previous = 0;
        for (float pixels : {0.5f, 2.f, 4.f, 6.f, 9.f, 12.f, 20.f, 40.f, 100.f, 1000.f}) {
            Primitive p = own.ForScreenRadius(pixels);
            EXPECT_TRUE(p.shape == own.shape && p.params == own.params);
            EXPECT_LE(p.segments, own.segments);
            // The minimum allows for shapes that have fewer than 8 segments of their own. For the
            // cylinder with 8, this and the check above leave 8 as the only possible answer at any
            // radius.
            EXPECT_GE(p.segments, std::min(own.segments, 8)) << "at least 8";
            EXPECT_EQ(p.segments % 4, own.segments % 4) << "whole rings";
            EXPECT_GE(p.segments, previous) << "finer as it grows";
            previous = p.segments;
            // The gap is for a radius of 1, so multiplying by the radius in pixels gives the error
            // on screen.
            EXPECT_LE(OutlineGap(p, own) * pixels, 1.f / 3 + 1e-4f)
                << static_cast<int>(own.shape) << " at " << pixels << " pixels";
        }
        EXPECT_EQ(own.ForScreenRadius(1000).segments, own.segments) << "large: its own";
    }
    // Eight segments lie at most 1 - 0.924 = 0.076 inside the circle, which at 3 pixels is 0.23
    // and below a third.
    EXPECT_EQ(Primitive::Sphere().ForScreenRadius(3).segments, 8);
    EXPECT_EQ(Primitive::Cylinder().ForScreenRadius(3).segments, 12);
    // One pixel is small enough to reduce a round shape, so an unchanged result shows that these
    // kinds are left alone.
    for (const Primitive& flat : {Primitive::Box(), Primitive::Disc(), Primitive::Ring(0.2f, 0.5f),
                                  Primitive::Quad(), Primitive::RoundedBox({1, 1, 1}, 0.1f)})
        EXPECT_EQ(flat.ForScreenRadius(1), flat) << "only round shapes change";
}
