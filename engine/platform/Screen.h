#pragma once

namespace engine {

// The size of the drawing surface in pixels. Headless runs keep the portrait default.
struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
};

}  // namespace engine
