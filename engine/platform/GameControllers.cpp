/*
 * Tracks the connected game controllers and turns their input into a stick direction and a queue
 * of presses. The constructor opens the pads already present, and Handle then opens, closes and
 * records as SDL events come in. Pads are kept by joystick instance id in open_, which button
 * events are checked against and LeftStick reads live. Presses wait in presses_ until TakePresses
 * collects them.
 */
#include "engine/platform/GameControllers.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL axes run from -32768 to 32767, so the lowest value divides to slightly under -1 and is
    // clamped below.
    float value = SDL_GameControllerGetAxis(pad, axis) / 32767.f;
    return value < -1 ? -1 : value;
}

}  // namespace

GameControllers::GameControllers() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        Log::Info("Input: no game controller support (%s)", SDL_GetError());
        return;
    }
    // Pads present now also arrive as "added" events; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

GameControllers::~GameControllers() {
    // The pads are closed before the subsystem that owns them is shut down.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as pads come and go, while the instance id stays with a pad for as
    // long as it is connected. The id is also what makes a second "added" event for an open pad do
    // nothing.
    int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (open_.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning("Input: the controller %d does not open (%s)", deviceIndex, SDL_GetError());
        return;
    }
    open_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info("Input: controller \"%s\" connected", name ? name : "?");
}

void GameControllers::Close(int32_t instanceId) {
    auto it = open_.find(instanceId);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Log::Info("Input: a controller was disconnected");
}

void GameControllers::Handle(const SDL_Event& event) {
    if (!started_) return;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);  // a device index
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);  // an instance id
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // Presses count only from pads held in open_.
            if (!open_.count(event.cbutton.which)) break;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                presses_.push_back(ControllerButton::South);
            else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                presses_.push_back(ControllerButton::Start);
            break;
        default:
            break;
    }
}

Vector2 GameControllers::LeftStick() const {
    Vector2 best;
    for (const auto& [id, pad] : open_) {
        // SDL's y axis points down; the screen's points up.
        Vector2 stick{Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY)};
        // The squared length gives the same ranking as the length without a square root. On a tie
        // the lower instance id wins, as the map is walked in that order.
        if (stick.SqrMagnitude() > best.SqrMagnitude()) best = stick;
    }
    return best;
}

std::vector<ControllerButton> GameControllers::TakePresses() {
    std::vector<ControllerButton> out;
    // Swapping with an empty vector hands over the presses and clears the queue in one step, so
    // each press is delivered once.
    out.swap(presses_);
    return out;
}

}  // namespace engine
