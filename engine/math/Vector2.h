/*
 * Provides two-component vector arithmetic with plain value semantics. The compound operators go
 * through the binary ones, so the arithmetic lives in one place.
 */
#pragma once

#include <cmath>

namespace engine {

// A screen or UI point, or a point of the floor plane seen from above.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0, 0}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    // Compares exactly, with no tolerance, so results of different calculations may differ by
    // rounding.
    constexpr bool operator==(const Vector2& o) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which suits comparisons against a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Very short vectors become zero instead of being divided by almost nothing, so callers
        // must not assume unit length.
        return m > 1e-6f ? *this / m : Zero();
    }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
};

}  // namespace engine
