#include "game/player/KeeperAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"

std::shared_ptr<const engine::AnimatorController> KeeperAnimations::Controller() {
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* trigger : {"Idle", "Walk", "IdleHug", "WalkHug"}) c->AddTrigger(trigger);
        c->AddState("Idle", engine::BuiltinClips::Idle());
        c->AddState("Walk", engine::BuiltinClips::Walk());
        c->AddState("IdleHug", engine::BuiltinClips::Carry({}, false));
        c->AddState("WalkHug", engine::BuiltinClips::Carry({}, true));
        // A trigger set for the state already playing is only consumed.
        for (const char* state : {"Idle", "Walk", "IdleHug", "WalkHug"})
            c->AddAnyStateTransition(state).If(state).Duration(0.15f);
        return c;
    }();
    return shared;
}
