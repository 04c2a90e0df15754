#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 matrix, column-major (m[column * 4 + row]) as OpenGL takes it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip,
                                float farClip);
    // A view matrix for an eye at `position` with rotation `rotation` (looking along its +z).
    static Matrix4 View(const Vector3& position, const Quaternion& rotation);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Matrix4 Inverse() const;
};

}  // namespace engine
