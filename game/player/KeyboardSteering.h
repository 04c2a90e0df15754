#pragma once

class DragController;

// Arrow keys and WASD steer through the joystick's own state, so a desktop plays like a phone:
// a held direction is a drag of full reach that way, letting go of every key is a release. The
// window loop feeds it the held keys once a frame. A finger on the joystick wins: while one
// holds it, the keys are ignored.
class KeyboardSteering {
  public:
    explicit KeyboardSteering(DragController* knob = nullptr) : knob_(knob) {}

    void SetKnob(DragController* knob);
    DragController* Knob() const { return knob_; }

    // The directions held this frame (arrow keys or WASD, either counts).
    void Feed(bool up, bool down, bool left, bool right);
    // Whether the keys are steering right now.
    bool Steering() const { return steering_; }

  private:
    DragController* knob_ = nullptr;
    bool steering_ = false;
};
