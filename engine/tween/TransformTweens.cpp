/*
 * Builds tweens on the global TweenManager that read and write a Transform. World-space moves,
 * rotations and both kinds of path use a getter and setter lambda, while local move, scale and
 * local rotate hand over a typed ValueTarget. Bind ties each result to the transform's GameObject,
 * and Kill passes that same object pointer to find them. The transform must not be null, since its
 * gameObject is read in every case.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine::TransformTweens {

namespace {
// The lambdas below capture a bare Transform pointer, so the link matters: TweenCore tests the
// token before it touches the target. Calling SetTarget again on the returned handle takes the
// tween out of Kill's reach.
Tween Bind(Tween tween, Transform* t) {
    return tween.SetTarget(t->gameObject).SetLink(t->gameObject->LifeToken());
}
}  // namespace

Tween Move(Transform* t, const Vector3& worldEnd, float duration) {
    return Bind(
        TweenManager::Global().To([t] { return t->Position(); },
                                  [t](Vector3 v) { t->SetPosition(v); }, worldEnd, duration),
        t);
}

Tween LocalMove(Transform* t, const Vector3& localEnd, float duration) {
    return Bind(
        TweenManager::Global().To(ValueTarget<Vector3>::LocalPosition(t), localEnd, duration), t);
}

Tween Scale(Transform* t, const Vector3& localScaleEnd, float duration) {
    return Bind(
        TweenManager::Global().To(ValueTarget<Vector3>::LocalScale(t), localScaleEnd, duration), t);
}

Tween Scale(Transform* t, float uniformEnd, float duration) {
    // A uniformEnd of 2 becomes the end value (2, 2, 2), whatever proportions the scale starts
    // with.
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween Rotate(Transform* t, const Quaternion& worldEnd, float duration) {
    return Bind(
        TweenManager::Global().To([t] { return t->Rotation(); },
                                  [t](Quaternion q) { t->SetRotation(q); }, worldEnd, duration),
        t);
}

Tween LocalRotate(Transform* t, const Quaternion& localEnd, float duration) {
    return Bind(
        TweenManager::Global().To(ValueTarget<Quaternion>::LocalRotation(t), localEnd, duration),
        t);
}

Tween Path(Transform* t, std::vector<Vector3> worldPoints, float duration) {
    // worldPoints lives only until this returns, so the span made from it is good only during the
    // call.
    return PathThrough(t, worldPoints, duration);
}

Tween LocalPath(Transform* t, std::vector<Vector3> localPoints, float duration) {
    return LocalPathThrough(t, localPoints, duration);
}

Tween PathThrough(Transform* t, std::span<const Vector3> worldPoints, float duration) {
    return Bind(TweenManager::Global().PathThrough([t] { return t->Position(); },
                                                   [t](Vector3 v) { t->SetPosition(v); },
                                                   worldPoints, duration),
                t);
}

Tween LocalPathThrough(Transform* t, std::span<const Vector3> localPoints, float duration) {
    return Bind(TweenManager::Global().PathThrough([t] { return t->LocalPosition(); },
                                                   [t](Vector3 v) { t->SetLocalPosition(v); },
                                                   localPoints, duration),
                t);
}

int Kill(Transform* t, bool complete) {
    return TweenManager::Global().KillAll(t->gameObject, complete);
}

}  // namespace engine::TransformTweens
