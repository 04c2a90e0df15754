/*
 * Builds the waiter's three-state animator controller on the first call; later calls return the
 * same shared instance.
 */
#include "game/customers/WaiterAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"

std::shared_ptr<const engine::AnimatorController> WaiterAnimations::Controller() {
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        const engine::FigureNodes figure;
        auto c = std::make_shared<engine::AnimatorController>();
        // Each trigger has the name of its state, so the loop below uses one string as both target
        // and condition; the names must also match those Waiter::Animate sets.
        for (const char* trigger : {"Idle", "Walk", "WalkHug"}) c->AddTrigger(trigger);
        c->AddState("Idle", engine::BuiltinClips::Idle(figure));
        c->AddState("Walk", engine::BuiltinClips::Walk(figure));
        c->AddState("WalkHug", engine::BuiltinClips::Carry(figure, true));
        // A trigger set for the state already playing is only consumed.
        for (const char* state : {"Idle", "Walk", "WalkHug"})
            c->AddAnyStateTransition(state).If(state).Duration(0.15f);
        return c;
    }();
    return shared;
}
