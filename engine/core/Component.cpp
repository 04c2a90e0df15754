/*
 * Switches a component on and off and hands its routines to the scheduler of its scene. The scene
 * is told of a switch before OnEnable or OnDisable runs.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag is stored and no callback runs.
    if (!awoken_ || destroyed_ || !gameObject->ActiveInHierarchy()) return;
    if (enabled && !onEnableCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        if (Scene* scene = gameObject->GetScene()) scene->NoteEnabled(this);
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        if (Scene* scene = gameObject->GetScene()) scene->NoteDisabled(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject && gameObject->ActiveInHierarchy();
}

RoutineScheduler::Id Component::StartRoutine(Routine routine) {
    // Like any engine: an inactive object cannot start a routine.
    if (!gameObject || !gameObject->ActiveInHierarchy() || !gameObject->GetScene()) return 0;
    return gameObject->GetScene()->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineScheduler::Id id) {
    if (gameObject && gameObject->GetScene()) gameObject->GetScene()->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (gameObject && gameObject->GetScene()) gameObject->GetScene()->Routines().StopAll(this);
}

}  // namespace engine
