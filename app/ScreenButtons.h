#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class Scene;
}  // namespace engine

// The buttons a player sees: shown and at least partly inside the window, in the scene and among
// the objects that live on from the loading scene. The snapshot lists them and the bot taps them.
namespace ScreenButtons {

struct Seen {
    engine::Button* button = nullptr;
    std::string path;
    bool interactable = false;
};

std::vector<Seen> OnScreen(engine::Scene& scene);

}  // namespace ScreenButtons
