#pragma once

#include <memory>
#include <string>

#include "engine/platform/WindowOptions.h"

struct SDL_Window;

namespace engine {

// The game window with its OpenGL ES 3.0 context (kept to what WebGL 2 also offers), current
// on the calling thread once opened. Screen::width/height follow its drawable size in pixels.
// Events stay with the caller (input); the window only reads its own size.
class Window {
  public:
    // Null, after one logged message, when there is no video or no GL ES 3 context
    // (SDL_VIDEODRIVER=offscreen needs no display). The reason stays in LastError().
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    static const std::string& LastError();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Reads the drawable size into Screen::width/height; true when it changed. Call once a
    // frame before drawing.
    bool UpdateSize();
    // Changes the window's size (in window units). The offscreen video driver keeps the
    // drawing surface it was opened with: open a new window there instead.
    void Resize(int width, int height);
    // Shows the frame; with vsync it waits for the display.
    void Swap();

    int Width() const;  // drawable pixels
    int Height() const;
    // Drawable pixels per window unit (mouse positions come in window units).
    float PixelScale() const;
    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
