#include "game/customers/Wait.h"

#include "engine/core/Transform.h"

void Wait::Awake() {
    homePosition_ = transform->Position();
}

void Wait::Jitter(const engine::Vector3& offset) {
    // From the home position every time: offsets that accumulated would walk the queue off
    // across the floor over a long session.
    transform->SetPosition(homePosition_ + offset);
}
