#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

// A blind box on the clinic floor: its price, and the trigger that starts a visit when the
// keeper walks onto it. The box model sits at "Mode/Box" with its opening animation.
class BlindBoxControl : public engine::Component {
  public:
    int32_t cost = 0;  // the price of one opening, also the middle of the prize range
    // The close-up of this box, in its own frame.
    engine::Vector3 closeUpOffset{0, 3.2f, -4};
    engine::Vector3 closeUpLookAt{0, 0.8f, 0};
    float closeUpFovY = 40;

    static constexpr const char* kModelPath = "Mode/Box";

    int32_t Cost() const { return cost; }
    // The box's opening animation has ended: the result dialog opens for this box.
    void BlindBoxOpen();
    // The box closes again.
    void ResetBox();
    // The animator of the box model, or null.
    engine::Animator* BoxAnimator() const;

  protected:
    void OnTriggerEnter(engine::GameObject& other) override;
};
