#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How each kind of tweened value moves from `start` to `end`. `eased` may leave 0..1 (Back,
// Elastic, Flash), so nothing clamps it. `increments` is the number of whole (end - start)
// steps an Incremental loop adds on top. `Offset` turns a relative end value into an absolute
// one.
namespace tween_detail {

inline float Interpolate(float start, float end, float eased, int increments) {
    return start + (end - start) * (eased + static_cast<float>(increments));
}
inline Vector2 Interpolate(const Vector2& start, const Vector2& end, float eased, int increments) {
    return start + (end - start) * (eased + static_cast<float>(increments));
}
inline Vector3 Interpolate(const Vector3& start, const Vector3& end, float eased, int increments) {
    return start + (end - start) * (eased + static_cast<float>(increments));
}
// Spherical: the shortest turn from start to end, taken `eased + increments` times.
Quaternion Interpolate(const Quaternion& start, const Quaternion& end, float eased, int increments);

inline float Offset(float start, float by) {
    return start + by;
}
inline Vector2 Offset(const Vector2& start, const Vector2& by) {
    return start + by;
}
inline Vector3 Offset(const Vector3& start, const Vector3& by) {
    return start + by;
}
// A relative rotation turns further from where the target stands.
inline Quaternion Offset(const Quaternion& start, const Quaternion& by) {
    return by * start;
}

}  // namespace tween_detail
}  // namespace engine
