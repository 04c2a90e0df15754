#include "engine/tween/TweenInterpolation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween_detail {

Quaternion Interpolate(const Quaternion& start, const Quaternion& end, float eased,
                       int increments) {
    // delta turns start into end; its power by (eased + increments) gives slerp inside 0..1,
    // overshoot outside it, and whole extra turns for Incremental loops.
    Quaternion delta = (end * start.Inverse()).Normalized();
    if (delta.w < 0.f) delta = {-delta.x, -delta.y, -delta.z, -delta.w};  // the shorter way
    float halfAngle = std::acos(std::clamp(delta.w, -1.f, 1.f));
    float s = std::sin(halfAngle);
    if (s < 1e-6f) return start;
    Vector3 axis{delta.x / s, delta.y / s, delta.z / s};
    // The whole increments in double and modulo a full quaternion period (4 pi of angle), so
    // that an endless spin keeps its precision.
    constexpr double kPeriod = 2.0 * std::numbers::pi;
    double half = std::fmod(static_cast<double>(halfAngle) * increments, kPeriod) +
                  static_cast<double>(halfAngle) * eased;
    float h = static_cast<float>(half);
    float sh = std::sin(h);
    Quaternion turn{axis.x * sh, axis.y * sh, axis.z * sh, std::cos(h)};
    return (turn * start).Normalized();
}

}  // namespace engine::tween_detail
