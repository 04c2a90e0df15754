#pragma once

#include <string>

#include "engine/physics/PhysicsIds.h"

namespace engine {

// A collider as events and queries report it. It is a copy, so it stays readable after the
// collider itself is gone.
struct ColliderRef {
    ColliderId id = ColliderId::None;
    BodyId body = BodyId::None;
    void* owner = nullptr;
    std::string tag;
    bool isTrigger = false;
};

}  // namespace engine
