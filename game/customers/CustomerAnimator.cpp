/*
 * Builds the pose state machine that customers share: five states driven by one integer, each
 * reachable from whatever state is playing. Make assembles it, and Controller hands out the same
 * instance on each call. Code that writes the integer picks a pose directly, with no sequence to
 * follow.
 */
#include "game/customers/CustomerAnimator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"
#include "game/customers/Customer.h"

namespace {

std::shared_ptr<const engine::AnimatorController> Make() {
    // The animals are one rigid body under "Mesh": the clips move and tilt that body only.
    engine::FigureNodes nodes;
    nodes.moveRoot = false;
    nodes.body = "Mesh";
    nodes.leftArm = nodes.rightArm = nodes.leftLeg = nodes.rightLeg = "";

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddInteger("animation", Customer::kWalk);
    controller->AddState("Walk", engine::BuiltinClips::Walk(nodes, 0.5f, 0.08f, 0));
    controller->AddState("Sit", engine::BuiltinClips::Sit(nodes, 0.05f));
    controller->AddState("Stand", engine::BuiltinClips::Idle(nodes, 2.4f));
    controller->AddState("LookAround", engine::BuiltinClips::Idle(nodes, 1.6f));
    controller->AddState("Held", engine::BuiltinClips::Idle(nodes, 3.0f));
    const std::pair<const char*, int> poses[] = {{"Walk", Customer::kWalk},
                                                 {"Sit", Customer::kSit},
                                                 {"Stand", Customer::kStand},
                                                 {"LookAround", Customer::kLookAround},
                                                 {"Held", Customer::kCarried}};
    // A value without a row in this table selects no state, so a new pose needs both a state above
    // and a row here.
    for (auto [state, value] : poses)
        controller->AddAnyStateTransition(state).Equals("animation", value).Duration(0.1f);
    return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CustomerAnimator::Controller() {
    // Make runs on the first call only; C++ guards the initialisation even when threads race.
    static const std::shared_ptr<const engine::AnimatorController> controller = Make();
    return controller;
}
