#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

// The keeper's animation states: idle and walking, empty-handed or carrying, each entered by
// its trigger ("Idle", "Walk", "IdleHug", "WalkHug"), which the keeper sets on every physics step.
// The clips pose the model's figure joints (engine::FigureNodes) below the animator's object.
namespace KeeperAnimations {
std::shared_ptr<const engine::AnimatorController> Controller();
}
