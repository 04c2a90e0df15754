#pragma once

#include <cstdint>

// The joystick's touch state, as the keeper reads it.
enum class ConfigEnum : int32_t {
    Default = 0,  // idle: no touch, or a release the keeper has already handled
    Down = 1,     // pressed, not yet dragged
    Up = 2,       // released (or the drag ended); the keeper has not handled it yet
    Move = 3,     // dragging: the keeper walks
};
