#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/Vector2.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

// The buttons the game reads, named by where they sit (SDL's game-controller layout: south is
// A on an Xbox pad, cross on a PlayStation pad).
enum class ControllerButton { South, Start };

// Game controllers through SDL's game-controller API: every pad plugged in at start or later is
// opened, and one pulled out is closed (hot-plugging). Pads without a mapping in SDL's database
// are not game controllers and are left alone. Main thread only; the window loop hands it
// every event.
class GameControllers {
  public:
    // Starts SDL's game-controller subsystem; without it (no joystick support) there are
    // simply no controllers.
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    bool Available() const { return started_; }
    // Hot-plugging and button presses. Other events are ignored.
    void Handle(const SDL_Event& event);
    size_t Count() const { return open_.size(); }

    // The left stick of the pad pushed furthest, each axis -1..1 with +x right and +y up
    // (screen directions); zero without a pad.
    Vector2 LeftStick() const;
    // The buttons pressed since the last call, in order.
    std::vector<ControllerButton> TakePresses();

  private:
    void Open(int deviceIndex);
    void Close(int32_t instanceId);

    bool started_ = false;
    std::map<int32_t, SDL_GameController*> open_;  // by joystick instance id
    std::vector<ControllerButton> presses_;
};

}  // namespace engine
