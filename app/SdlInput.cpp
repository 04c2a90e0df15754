/*
 * Translates SDL events into pointer calls on the UI event system and reads the steering keys.
 * Handle takes one event at a time, converts its position to bottom-left pixels with FromWindow or
 * FromTouch, and returns false for a request to leave. mouseDown_ ties the mouse events together:
 * moves and releases pass on only while a left press is open. KeyboardDirection stands apart and
 * reads SDL's current key state.
 */
#include "app/SdlInput.h"

#include <SDL.h>

#include "engine/platform/Window.h"
#include "engine/ui/EventSystem.h"

using engine::EventSystem;
using engine::Vector2;

// SDL counts mouse positions in window units from the top, so they are scaled to pixels and
// flipped. With a scale of 2 and a height of 1920, (100, 50) becomes (200, 1820).
Vector2 SdlInput::FromWindow(int x, int y) const {
    float scale = window_.PixelScale();
    return {x * scale, window_.Height() - y * scale};
}

// SDL gives finger positions as fractions of the window from the top left: (0.5, 0.25) in 540x960
// becomes (270, 720).
Vector2 SdlInput::FromTouch(float x, float y) const {
    return {x * window_.Width(), (1 - y) * window_.Height()};
}

// `events` may be null: pointer input is then dropped, but leaving and the tracking of mouseDown_
// still work.
bool SdlInput::Handle(const SDL_Event& e, EventSystem* events) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) return false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as fingers below; SDL's mouse copies of them are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            if (events)
                events->PointerDown(EventSystem::kMousePointerId,
                                    FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            if (events)
                events->PointerMove(EventSystem::kMousePointerId,
                                    FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // After a focus loss has cancelled the press, the late button release must not reach
            // the event system as a second ending.
            if (!mouseDown_) break;
            mouseDown_ = false;
            if (events)
                events->PointerUp(EventSystem::kMousePointerId, FromWindow(e.button.x, e.button.y));
            break;
        // SDL's finger id serves as the pointer id, which keeps several fingers apart.
        case SDL_FINGERDOWN:
            if (events)
                events->PointerDown(static_cast<int64_t>(e.tfinger.fingerId),
                                    FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (events)
                events->PointerMove(static_cast<int64_t>(e.tfinger.fingerId),
                                    FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (events)
                events->PointerUp(static_cast<int64_t>(e.tfinger.fingerId),
                                  FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_WINDOWEVENT:
            // A finger or button held while the window loses focus never comes up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                mouseDown_ = false;
                if (events) events->CancelAll();
            }
            break;
        default:
            break;
    }
    return true;
}

// The key state changes as SDL's events are pumped, so poll first. Opposite keys cancel to 0, and
// a diagonal gives (1, 1), which is not scaled to length 1.
Vector2 SdlInput::KeyboardDirection() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto held = [keys](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
    float x = static_cast<float>(held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) -
              static_cast<float>(held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A));
    float y = static_cast<float>(held(SDL_SCANCODE_UP, SDL_SCANCODE_W)) -
              static_cast<float>(held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S));
    return {x, y};
}
