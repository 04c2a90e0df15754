#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class EventSystem;
}
class DragController;

// A finger on the joystick moved by code (the headless driver, tests), through the UI event
// system exactly as a real touch: it goes down on the knob at its resting centre and is held
// dragged in a screen direction (+y up) past the rim, so the knob sits at full reach.
class JoystickFinger {
  public:
    static constexpr int64_t kPointerId = 7001;

    // Presses if not yet down, then drags toward `direction`; a zero direction holds the press
    // without dragging. False with `error` set when the knob's centre is covered or off screen.
    bool Hold(engine::EventSystem& events, DragController& knob, engine::Vector2 direction,
              std::string& error);
    // Lifts the finger where it is; nothing when it is not down.
    void Lift(engine::EventSystem& events);

  private:
    engine::Vector2 at_;
};
