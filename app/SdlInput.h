#pragma once

#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {
class EventSystem;
class Window;
}  // namespace engine

// The window's input for the game: the mouse and every finger become pointers of the UI event
// system (screen pixels, origin at the bottom left), the arrow keys and WASD a steering
// direction, and closing the window, Escape or the back button a request to leave.
class SdlInput {
  public:
    explicit SdlInput(const engine::Window& window) : window_(window) {}

    // Handles one event; false when it asks the game to leave.
    bool Handle(const SDL_Event& event, engine::EventSystem* events);

    // The held direction keys as a direction on screen, each axis -1, 0 or 1 (+y up).
    static engine::Vector2 KeyboardDirection();

  private:
    engine::Vector2 FromWindow(int x, int y) const;
    engine::Vector2 FromTouch(float x, float y) const;

    const engine::Window& window_;
    bool mouseDown_ = false;
};
