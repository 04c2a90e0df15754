#pragma once

#include "game/player/KnobSteering.h"

// Arrow keys and WASD steer through the joystick's own state, so a desktop plays like a phone:
// a held direction is a drag of full reach that way, letting go of every key is a release. The
// window loop feeds it the held keys once a frame. A finger on the joystick wins: while one
// holds it, the keys are ignored.
class KeyboardSteering : public KnobSteering {
  public:
    using KnobSteering::KnobSteering;

    // The directions held this frame (arrow keys or WASD, either counts). Opposite keys cancel.
    void Feed(bool up, bool down, bool left, bool right);
};
