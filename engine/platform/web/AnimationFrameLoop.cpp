#include <emscripten.h>

#include <algorithm>

#include "engine/platform/MainLoop.h"

namespace engine {

namespace {

struct LoopState {
    std::function<bool(float)> frame;
    double lastMs = 0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

void OnAnimationFrame() {
    LoopState& state = State();
    const double now = emscripten_get_now();
    const float seconds = std::min(static_cast<float>((now - state.lastMs) / 1000.0), 0.25f);
    state.lastMs = now;
    if (!state.frame(std::max(seconds, 0.0f))) emscripten_cancel_main_loop();
}

}  // namespace

void MainLoop::Run(std::function<bool(float seconds)> frame) {
    State().frame = std::move(frame);
    State().lastMs = emscripten_get_now();
    // 0 frames a second: the browser's animation frames set the pace. The last argument ends
    // this call without unwinding the stack, so the caller's objects live on.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}

}  // namespace engine
