#pragma once

#include <string>

namespace engine {
class SceneManager;
}

// Registers the game's two scenes, "Load" and "Main", built from the data under `assetsDir`.
namespace GameScenes {
// False with `error` set when the scene data is missing or invalid.
bool Register(engine::SceneManager& scenes, const std::string& assetsDir, std::string& error);
// The assets folder: $CRITTER_CLINIC_ASSETS, else beside the executable, else the source tree's.
std::string FindAssetsDirectory(const char* argv0);
}  // namespace GameScenes
