#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"

namespace framebench {

// A window of the given size, on the offscreen video driver unless SDL_VIDEODRIVER names
// another (x11 under Xvfb). On a screen the window is shown, as the game's is, so that
// presenting a frame puts it on the screen; an X server drops what is presented to a hidden
// one, and the offscreen driver's swap presents nothing at all. Opened anew for each size: the
// offscreen driver keeps its surface at the size the window was created with.
inline std::unique_ptr<engine::Window> OpenWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = std::strcmp(std::getenv("SDL_VIDEODRIVER"), "offscreen") == 0;
    options.vsync = false;
    return engine::Window::Open(options);
}

// Times whole frames: one untimed frame first uploads what the frame needs, and every timed
// frame is finished on the GPU, not only queued. With CRITTER_BENCH_SHOT set, one more frame of
// the 1080-wide run is saved as that name followed by `suffix`.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame, const std::string& suffix = "") {
    frame();
    glFinish();
    for (auto _ : state) {
        frame();
        glFinish();
    }
    const char* shot = std::getenv("CRITTER_BENCH_SHOT");
    if (shot && state.range(0) == 1080) {
        frame();
        engine::Screenshot::Capture().SavePng(std::string(shot) + suffix);
    }
}

}  // namespace framebench
