#pragma once

#include <string>

#include "engine/physics/ColliderShape.h"

namespace engine {

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    // A trigger reports overlaps and never blocks; a solid blocks dynamic bodies.
    bool isTrigger = false;
    // Handed back unchanged in events and queries: the game's tag ("Player", "Bed"...) and
    // whatever object owns the collider. The world never dereferences `owner`.
    std::string tag;
    void* owner = nullptr;
    // No friction by default, so the keeper slides along walls.
    float friction = 0;
    float density = 1;
    bool enabled = true;
};

}  // namespace engine
