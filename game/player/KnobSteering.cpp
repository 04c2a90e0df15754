#include "game/player/KnobSteering.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/player/DragController.h"

void KnobSteering::SetKnob(DragController* knob) {
    knob_ = knob;
    steering_ = false;
}

void KnobSteering::Steer(engine::Vector2 direction) {
    if (!knob_ || !knob_->IsActiveAndEnabled()) {
        steering_ = false;
        return;
    }
    // Anything but our own drag means something else took the joystick (a press shows as Down).
    if (steering_ && knob_->downType != ConfigEnum::Move) steering_ = false;
    bool otherHolds =
        !steering_ && (knob_->downType == ConfigEnum::Down || knob_->downType == ConfigEnum::Move);
    if (otherHolds) return;

    float length = direction.Magnitude();
    if (length > 0) {
        steering_ = true;
        knob_->downType = ConfigEnum::Move;
        // The knob's own rule then applies: clamped to its reach, centred when (almost) zero.
        float share = std::min(length, 1.f);
        knob_->PlaceKnob(knob_->moveBackPos,
                         knob_->moveBackPos + direction / length * (share * knob_->ReachPixels()));
    } else if (steering_) {
        steering_ = false;
        knob_->downType = ConfigEnum::Up;
        knob_->Recentre(knob_->moveBackPos);
    }
}
