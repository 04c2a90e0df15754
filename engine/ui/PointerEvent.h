#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

// One raw pointer event as the platform layer reports it, for the event system's queue.
struct PointerEvent {
    enum class Type { Down, Move, Up };

    Type type = Type::Down;
    int64_t pointerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom left
};

}  // namespace engine
