/*
 * Turns its node with one endless tween that runs on unscaled time, so a paused game does not stop
 * it.
 */
#include "game/presentation/FailWait.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenManager.h"

void FailWait::Start() {
    engine::Transform* node = transform;
    auto get = [this] { return angle_; };
    auto set = [this, node](float degrees) {
        angle_ = degrees;
        node->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
    };
    // Relative, incremental loops carry on from the last end value: 180, 360, 540. The linear ease
    // avoids a visible pause between them.
    spin_ = engine::TweenManager::Global()
                .To(get, set, 180.f, speed)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetAutoKill(false)
                .SetUpdate(engine::UpdateType::Unscaled)
                .SetLink(gameObject->LifeToken());
}
