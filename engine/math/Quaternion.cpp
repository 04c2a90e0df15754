/*
 * Builds, blends and takes apart rotations stored as quaternions. Angles and directions come in
 * through Euler and LookRotation, and go out again through EulerAngles and EulerYaw. RotateTowards
 * measures the gap with Angle and covers part of it with Slerp, which leaves nearly equal
 * rotations to Nlerp. A quaternion and its negative mean the same rotation, so blending and
 * measuring both allow for the sign. Turning vectors and reading angles expect unit length.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
// Adds a single turn, which is enough because asin and atan2 give no less than -180 degrees: -90
// becomes 270.
float Wrapped(float degrees) {
    return degrees < 0 ? degrees + 360.f : degrees;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor reaches a vector first, so changing the order of this product changes
    // what the three angles mean.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
           AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    Vector3 q{x, y, z};
    // The product q * v * inverse(q) reduced to two cross products, which holds for unit length
    // only. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w is (1, 0, 0) and
    // the last term is (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::Cross(q, v) * 2.f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With `up` parallel to `forward` the cross product vanishes, as when looking straight up, so
    // a fixed right axis stands in.
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is large, so that s, four times that
    // component, is never a divisor near zero. A half turn about y has the diagonal -1, 1, -1 and
    // a trace of -1: the m11 branch gives s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = std::clamp(t, 0.f, 1.f);
    Quaternion b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Flipping the sign of one end keeps its rotation but makes the blend take the shorter way.
    if (d < 0) {
        d = -d;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // Near-equal rotations, less than about 3.6 degrees apart, have a sin(theta) close to zero,
    // which would make the divisions below inaccurate.
    if (d > 0.9995f) return Nlerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = dot < 0 ? -1.f : 1.f;
    Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    return q.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The dot product is the cosine of half the angle, hence the factor 2. Dropping its sign keeps
    // the result within 0 to 180, and the min keeps rounding above 1 from turning acos into NaN.
    return 2.f * std::acos(std::min(d, 1.f)) * kRadToDeg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // A limit of 10 degrees on a gap of 40 gives t = 0.25. The small-angle return above keeps this
    // from dividing by zero.
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): yaw about y, pitch about x, roll about z.
    float sinPitch = 2.f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would give NaN, so such values become
    // exactly 90 or -90.
    float pitch = std::fabs(sinPitch) >= 1.f ? std::copysign(90.f, sinPitch)
                                             : std::asin(sinPitch) * kRadToDeg;
    float roll = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * kRadToDeg;
    return {Wrapped(pitch), EulerYaw(), Wrapped(roll)};
}

float Quaternion::EulerYaw() const {
    return Wrapped(std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * kRadToDeg);
}

}  // namespace engine
