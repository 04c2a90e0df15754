#pragma once

#include "engine/math/Color.h"

namespace engine {

// Scene-wide look of the frame. Process-wide like the clock, since one game draws one scene.
struct RenderSettings {
    // What faces turned away from the light still get; the light adds the rest up to 1.
    static inline Color ambientLight{0.4f, 0.4f, 0.45f};
    static inline Color backgroundColor = Color::Hex(0x9FD4E8);
    // Colour and strength (alpha) of the blob shadows at their centre.
    static inline Color shadowColor{0.1f, 0.1f, 0.15f, 0.35f};
    // Height of the floor the shadows lie on.
    static inline float shadowFloorHeight = 0;
};

}  // namespace engine
