#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace testsupport {

// Keeps every library loaded so far mapped until the process ends. SDL and Mesa unload the GL
// driver when the window closes; the leak checker, which reports at exit, would then see Mesa's
// one-time allocations in unnamed code and could not match them to tools/lsan.supp by library.
inline void KeepLoadedLibrariesToTheEnd() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Base of the suites that draw: one hidden 270 x 480 window (a quarter of the 1080 x 1920
// layout) on SDL's offscreen driver and one renderer for the whole suite; each test draws its
// own frame. Without an OpenGL ES 3 context every test is skipped.
class OffscreenGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.hidden = true;
        options.vsync = false;
        // A machine without a GPU explains itself in the skip message, not in the log.
        {
            engine::LogCapture mute;
            window_ = engine::Window::Open(options).release();
        }
        if (window_) renderer_ = new engine::Renderer();
        KeepLoadedLibrariesToTheEnd();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
    }

    // Subclasses that extend it return when IsSkipped().
    void SetUp() override {
        if (!window_)
            GTEST_SKIP() << "no OpenGL ES 3 context, so nothing to draw on ("
                         << engine::Window::LastError() << ")";
        window_->UpdateSize();
    }

    static inline engine::Window* window_ = nullptr;
    static inline engine::Renderer* renderer_ = nullptr;
};

}  // namespace testsupport
