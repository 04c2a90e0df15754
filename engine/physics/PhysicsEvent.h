#pragma once

#include "engine/physics/ColliderRef.h"

namespace engine {

// A pair with at least one trigger enters and leaves; a pair of two solids starts and ends
// touching.
enum class PhysicsEventType { TriggerEntered, TriggerLeft, ContactStarted, ContactEnded };

// One side's view of a change: every change is reported twice, once to each collider.
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::TriggerEntered;
    ColliderRef self;   // the collider being told
    ColliderRef other;  // the collider it met or lost
    // The other collider has been destroyed: its owner may be gone and must not be touched.
    bool otherDestroyed = false;
};

}  // namespace engine
