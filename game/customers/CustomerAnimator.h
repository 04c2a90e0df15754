#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

// The animation controller every customer shares: the integer "animation" picks the pose
// (18 walking, 10 seated or lying, 1 and 19 standing about, 21 held).
namespace CustomerAnimator {
std::shared_ptr<const engine::AnimatorController> Controller();
}
