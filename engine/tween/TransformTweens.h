#pragma once

#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform, made on the global tween manager. Each is linked to the transform's
// object, so it dies silently with the object, and targets it, so KillAll(object) stops them.
namespace TransformTweens {
Tween Move(Transform* t, const Vector3& worldEnd, float duration);
Tween LocalMove(Transform* t, const Vector3& localEnd, float duration);
Tween Scale(Transform* t, const Vector3& localScaleEnd, float duration);
Tween Scale(Transform* t, float uniformEnd, float duration);
Tween Rotate(Transform* t, const Quaternion& worldEnd, float duration);
Tween LocalRotate(Transform* t, const Quaternion& localEnd, float duration);
// Through the points in world space, from wherever the object is when the tween starts.
Tween Path(Transform* t, std::vector<Vector3> worldPoints, float duration);
Tween LocalPath(Transform* t, std::vector<Vector3> localPoints, float duration);
// The same through points held elsewhere (an arc in an array), without allocating for them.
Tween PathThrough(Transform* t, std::span<const Vector3> worldPoints, float duration);
Tween LocalPathThrough(Transform* t, std::span<const Vector3> localPoints, float duration);
// Stops every tween made on the transform's object.
int Kill(Transform* t, bool complete = false);
}  // namespace TransformTweens

}  // namespace engine
