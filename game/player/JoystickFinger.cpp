/*
 * Simulates one held finger by sending pointer events, and remembers in at_ where it last was.
 * Hold can be called repeatedly: the press is sent once, later calls send a move only when the
 * target changes, and Lift releases at the last position.
 */
#include "game/player/JoystickFinger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/player/DragController.h"

using engine::Vector2;

bool JoystickFinger::Hold(engine::EventSystem& events, DragController& knob, Vector2 direction,
                          std::string& error) {
    if (!knob.IsActiveAndEnabled()) {
        error = "the joystick is hidden";
        return false;
    }
    Vector2 centre = knob.moveBackPos;
    if (!events.IsPointerDown(kPointerId)) {
        // Checked only before the press; once down, the finger may pass over other elements.
        engine::GameObject* top = events.RaycastTop(centre);
        if (top != knob.gameObject) {
            error = top ? "the joystick is covered by \"" + top->transform->Path() + "\""
                        : std::string("the joystick is off screen");
            return false;
        }
        events.PointerDown(kPointerId, centre);
        at_ = centre;
    }
    // Half as far again as the rim, and always past the drag threshold.
    float distance = std::max(1.5f * knob.ReachPixels(), events.dragThreshold + 1);
    // With a reach of 150 and a drag threshold of 10 the distance is max(225, 11) = 225, which
    // PlaceKnob cuts back to the rim.
    Vector2 target = centre + direction.Normalized() * distance;
    if (direction.SqrMagnitude() == 0) target = centre;
    if (!(target == at_)) {
        events.PointerMove(kPointerId, target);
        at_ = target;
    }
    return true;
}

void JoystickFinger::Lift(engine::EventSystem& events) {
    if (events.IsPointerDown(kPointerId)) events.PointerUp(kPointerId, at_);
}
