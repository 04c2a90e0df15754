#pragma once

#include <cstdint>

namespace engine {

// What a tween does at the end of each loop but the last.
enum class LoopType : std::uint8_t {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards to the start value, then forwards again, and so on
    Incremental,  // carry on from the end value: each loop adds (end - start) once more
};

// Which frame time advances a tween.
enum class UpdateType : std::uint8_t {
    Scaled,    // the game clock: slows down and stops with the time scale
    Unscaled,  // real time: runs on while the game clock is slowed or stopped
};

}  // namespace engine
