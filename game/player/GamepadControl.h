#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/GameControllers.h"
#include "game/player/KnobSteering.h"

// A game controller plays like the touch screen: the left stick steers the keeper through the
// joystick exactly as a finger would (the knob follows the stick's push, up to the rim), the
// south button presses the put-down button, start opens or closes the settings.
//
// A stick never rests exactly at its centre, so a push shorter than kDeadZone counts as none: it
// ends the stick's drag, and the keeper stops as it does when a finger lets go. Beyond it, the
// joystick's own rule applies (an offset too short to point anywhere leaves the knob centred).
class GamepadControl {
  public:
    static constexpr float kDeadZone = 0.25f;  // of the stick's full push

    // One frame of the controllers: the left stick (+y up) and the buttons pressed since the
    // last frame. Reaches the keeper and the settings of the active scene, if it has them.
    void Apply(engine::Vector2 stick, const std::vector<engine::ControllerButton>& presses);
    bool Steering() const { return steering_.Steering(); }

  private:
    void PressDropButton();
    KnobSteering steering_;
};
