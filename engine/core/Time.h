#pragma once

#include <cstdint>

namespace engine {

// The game clock. One process runs one game, so the clock is process-wide, as game code expects
// to read it from anywhere. The scene manager advances it once per frame.
struct Time {
    static inline float time = 0;       // game seconds since start, scaled
    static inline float deltaTime = 0;  // this frame's game seconds (fixed step inside FixedUpdate)
    static inline float unscaledTime = 0;       // real seconds since start
    static inline float unscaledDeltaTime = 0;  // this frame's real seconds
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 1.f / 50.f;  // physics step
    static inline float fixedTime = 0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    // Back to the start of the game clock (tests and a new run).
    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
        timeScale = 1;
        fixedDeltaTime = 1.f / 50.f;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
