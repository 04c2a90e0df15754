#include "game/player/KeeperAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"

std::shared_ptr<const engine::AnimatorController> KeeperAnimations::Controller() {
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        // The keeper's model has the figure's joints: "Body" with "Body/LeftArm" and
        // "Body/RightArm", "LeftLeg" and "RightLeg".
        const engine::FigureNodes figure;
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* trigger : {"Idle", "Walk", "IdleHug", "WalkHug"}) c->AddTrigger(trigger);
        c->AddState("Idle", engine::BuiltinClips::Idle(figure));
        c->AddState("Walk", engine::BuiltinClips::Walk(figure));
        c->AddState("IdleHug", engine::BuiltinClips::Carry(figure, false));
        c->AddState("WalkHug", engine::BuiltinClips::Carry(figure, true));
        // A trigger set for the state already playing is only consumed.
        for (const char* state : {"Idle", "Walk", "IdleHug", "WalkHug"})
            c->AddAnyStateTransition(state).If(state).Duration(0.15f);
        return c;
    }();
    return shared;
}
