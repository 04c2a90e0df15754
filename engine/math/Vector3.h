/*
 * Provides the three-component vector arithmetic that the matrix, quaternion and navigation code
 * builds on. Operations return new values, except the compound assignments, which reuse the binary
 * operators. Most are constexpr; those needing a square root are not.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or direction in the 3D scene. The floor is the x/z plane; +y is up.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    // Together with Up and Right this fixes the axes: +z is ahead and +x is to the right.
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3& o) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Returns zero for lengths up to 1e-6. LookRotation depends on this to detect a missing
        // direction by testing the squared length afterwards.
        return m > 1e-6f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order of operands sets the sign: Cross(Up, Forward) is Right, while swapping them
        // gives the opposite. Parallel inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // t is not clamped, so values outside 0..1 extrapolate: from 0 to 10, t = 1.5 gives 15.
        return a + (b - a) * t;
    }
};

// Lets the scalar stand on the left as well.
constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
