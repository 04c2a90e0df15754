#include "game/player/KeeperAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"

std::shared_ptr<const engine::AnimatorController> KeeperAnimations::Controller() {
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        // The keeper's model is one piece: the clips bob, sway and lean the whole figure.
        engine::FigureNodes whole;
        whole.body = whole.leftArm = whole.rightArm = whole.leftLeg = whole.rightLeg = "";
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* trigger : {"Idle", "Walk", "IdleHug", "WalkHug"}) c->AddTrigger(trigger);
        c->AddState("Idle", engine::BuiltinClips::Idle(whole));
        c->AddState("Walk", engine::BuiltinClips::Walk(whole));
        c->AddState("IdleHug", engine::BuiltinClips::Carry(whole, false));
        c->AddState("WalkHug", engine::BuiltinClips::Carry(whole, true));
        // A trigger set for the state already playing is only consumed.
        for (const char* state : {"Idle", "Walk", "IdleHug", "WalkHug"})
            c->AddAnyStateTransition(state).If(state).Duration(0.15f);
        return c;
    }();
    return shared;
}
