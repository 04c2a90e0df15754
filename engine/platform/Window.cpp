/*
 * Opens the SDL window with its OpenGL ES context and publishes the drawable size. Open takes a
 * reference on SDL's video subsystem, creates the window and then its context, and finishes with
 * UpdateSize, so Screen holds real pixels before the first frame. Failures go through Fail, whose
 * text stays in one shared string until the next failure replaces it. Once a Window object exists,
 * its destructor undoes whatever part of the opening succeeded.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
std::string& ErrorText() {
    static std::string text;
    return text;
}

// The default argument reads SDL's error at each call. The text is copied here, before a
// half-opened window's destructor makes further SDL calls.
std::unique_ptr<Window> Fail(const std::string& what, const char* reason = SDL_GetError()) {
    ErrorText() = what + ": " + reason;
    Log::Error("Window: %s", ErrorText().c_str());
    return nullptr;
}
}  // namespace

const std::string& Window::LastError() {
    return ErrorText();
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("no video");
    // Without a display SDL falls back to its offscreen driver, which would run the game
    // unseen; only a hidden window or an explicit request for that driver may use it.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (!options.hidden && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 &&
        !(requested && std::strcmp(requested, "offscreen") == 0)) {
        // No Window owns the subsystem reference yet, so it is released by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Fail("no display", "no X11 or Wayland display found");
    }
    // From here each early return destroys this object, which releases the video subsystem.
    std::unique_ptr<Window> window(new Window());

    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) return Fail("cannot create the window");
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return Fail("no OpenGL ES 3 context");
    if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0)
        return Fail("cannot use the OpenGL ES context");
    // Adaptive vsync where the driver has it, plain vsync otherwise; none is fine too.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    window->UpdateSize();
    return window;
}

Window::~Window() {
    // The context goes before its window, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return false;  // minimised: keep the last size
    // Compared before the old size is overwritten; the first successful call returns true because
    // both fields start at 0.
    bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    Screen::width = w;
    Screen::height = h;
    return changed;
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // The result is dropped, so a later UpdateSize that finds this same size returns false.
    UpdateSize();
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

int Window::Width() const {
    return width_;
}

int Window::Height() const {
    return height_;
}

float Window::PixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A 1080-pixel drawable in a 540-unit window gives 2; a zero window width gives 1 instead of
    // dividing by zero.
    return w > 0 ? static_cast<float>(width_) / w : 1.f;
}

}  // namespace engine
