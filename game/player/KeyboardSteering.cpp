#include "game/player/KeyboardSteering.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "game/player/DragController.h"

void KeyboardSteering::SetKnob(DragController* knob) {
    knob_ = knob;
    steering_ = false;
}

void KeyboardSteering::Feed(bool up, bool down, bool left, bool right) {
    if (!knob_ || !knob_->IsActiveAndEnabled()) {
        steering_ = false;
        return;
    }
    // Anything but our own drag means a finger took the joystick (a press shows as Down).
    if (steering_ && knob_->downType != ConfigEnum::Move) steering_ = false;
    bool fingerHolds =
        !steering_ && (knob_->downType == ConfigEnum::Down || knob_->downType == ConfigEnum::Move);
    if (fingerHolds) return;

    engine::Vector2 direction{static_cast<float>(right) - static_cast<float>(left),
                              static_cast<float>(up) - static_cast<float>(down)};
    if (direction.SqrMagnitude() > 0) {
        steering_ = true;
        knob_->downType = ConfigEnum::Move;
        knob_->PlaceKnob(knob_->moveBackPos,
                         knob_->moveBackPos + direction.Normalized() * knob_->ReachPixels());
    } else if (steering_) {
        // Opposite keys cancel out, and all keys up: the end of a drag.
        steering_ = false;
        knob_->downType = ConfigEnum::Up;
        knob_->Recentre(knob_->moveBackPos);
    }
}
