#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

// A waiter's animation states, entered by the triggers the waiter sets every frame: "Idle"
// (standing), "Walk" (empty-handed) and "WalkHug" (carrying a customer or a commodity). The clips
// pose the same figure joints as the keeper's (engine::FigureNodes) below the animator's object.
namespace WaiterAnimations {
std::shared_ptr<const engine::AnimatorController> Controller();
}
