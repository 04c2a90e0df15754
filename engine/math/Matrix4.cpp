/*
 * Builds the model, view and projection matrices for OpenGL-style rendering, and multiplies,
 * inverts and applies them. Vectors are columns on the right, so in a product the rightmost matrix
 * acts first: projection * view * model takes a model point to clip space. The builders fill the
 * column-major array directly, so each run of four values in their lists is a column, not a row.
 * View reuses TRS and the product, and MultiplyPoint finishes what MultiplyPoint3x4 starts.
 */
#include "engine/math/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 out;
    // Rotating the scaled axes gives the columns of rotation times scale without a matrix product.
    // A point is therefore scaled first, then rotated, then moved by t.
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    return out;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    // Dividing by 360 halves the angle and converts it to radians in one go: 90 degrees becomes
    // pi/4, whose tangent is 1, so fy is 1.
    float fy = 1.f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.f);
    Matrix4 out;
    // The -1 puts -z into w, which makes the later divide shrink distant points. Depth runs from
    // -1 at z = -n to +1 at z = -f. The aspect must not be zero and n must differ from f.
    out.m = {fy / aspect,         0, 0, 0, 0, fy, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0,
             2 * f * n / (n - f), 0};
    return out;
}

Matrix4 Matrix4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4 out;
    // Maps the box to -1..1 on every axis, with the offsets in the last column. For l = 0 and r =
    // 800, x = 0 gives -1 and x = 800 gives 1. Opposite sides must differ, or the divisions have a
    // zero divisor.
    out.m = {2 / (r - l),
             0,
             0,
             0,
             0,
             2 / (t - b),
             0,
             0,
             0,
             0,
             -2 / (f - n),
             0,
             -(r + l) / (r - l),
             -(t + b) / (t - b),
             -(f + n) / (f - n),
             1};
    return out;
}

Matrix4 Matrix4::View(const Vector3& position, const Quaternion& rotation) {
    // OpenGL looks along -z; our cameras look along their +z, so flip z after the inverse.
    // (Our world is left-handed like most game engines: x right, y up, z forward. The flip
    // mirrors the winding of triangles, which the renderer accounts for.)
    Quaternion inv = rotation.Inverse();
    // The inverse of "rotate, then move" is "move back, then rotate back", so the translation is
    // the negated position turned by the inverse rotation. Inverse() only conjugates, so the
    // rotation must have unit length.
    Matrix4 rot = TRS({}, inv, {1, 1, 1});
    Vector3 t = inv * (-position);
    rot.m[12] = t.x;
    rot.m[13] = t.y;
    rot.m[14] = t.z;
    Matrix4 flip;
    flip.m[10] = -1;
    // The flip stands on the left so that it negates z after the move into eye space. With an
    // unrotated eye at (0, 0, -10), the origin lands at z = 10 and then at -10, in front of an
    // OpenGL camera.
    return flip * rot;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    // The result goes into a separate matrix because both operands are still being read, and
    // either may be the one the caller assigns to.
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(r, k) * o.At(k, c);
            out.At(r, c) = sum;
        }
    return out;
}

Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
    // Leaves out the bottom row, which is enough for affine matrices such as those from TRS and
    // View, where w stays 1.
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    Vector3 v = MultiplyPoint3x4(p);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point with w near zero has no finite projection, so it comes back undivided instead of as
    // infinities.
    return std::fabs(w) > 1e-12f ? v / w : v;
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion; scenes invert a handful of matrices a frame.
    const auto& a = m;
    // Starts uninitialised; the sixteen assignments below fill it with the transposed cofactors,
    // still to be divided by the determinant.
    std::array<float, 16> inv;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column of the matrix, reusing the four cofactors already computed
    // for it.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 out;
    // A singular matrix yields identity, so callers get no error signal. The limit is absolute: a
    // uniform scale of 0.001 has determinant 1e-9 and still inverts.
    if (std::fabs(det) < 1e-20f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

}  // namespace engine
