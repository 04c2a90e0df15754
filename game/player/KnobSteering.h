#pragma once

#include "engine/math/Vector2.h"

class DragController;

// Steering that does not come from a finger (keys, a controller's stick) drives the joystick's
// own state, so the keeper cannot tell it from a touch: a direction is a drag that way, at most
// of full reach, and no direction after one is a release. A finger on the joystick wins: while
// one holds it, this steering waits. Each source keeps its own, so one source never lets go of
// another's drag.
class KnobSteering {
  public:
    explicit KnobSteering(DragController* knob = nullptr) : knob_(knob) {}

    void SetKnob(DragController* knob);
    DragController* Knob() const { return knob_; }

    // This frame's direction on screen (+y up); its length, up to 1, is the share of the
    // joystick's reach. A zero direction ends a drag of ours.
    void Steer(engine::Vector2 direction);
    // Whether this source is steering right now.
    bool Steering() const { return steering_; }

  private:
    DragController* knob_ = nullptr;
    bool steering_ = false;
};
