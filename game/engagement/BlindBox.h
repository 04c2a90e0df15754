#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AnimatorController;
}

// The box model of a blind box: tells its BlindBoxControl (two levels up) when the opening
// animation has reached its end.
class BlindBox : public engine::Component {
  public:
    // The model's animations: "Closed" and "Open", chosen by the bool "Open".
    static std::shared_ptr<const engine::AnimatorController> Controller();
    static constexpr const char* kOpenState = "Open";
    static constexpr float kOpenSeconds = 1.2f;

    // The opening animation's end.
    void Open();

  protected:
    void Awake() override;
};
