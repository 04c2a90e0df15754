#pragma once

#include <string>

namespace engine {
class SceneManager;
}

// Registers the game's two scenes, "Load" and "Main", built from the data under `assetsDir`.
namespace GameScenes {
// False with `error` set when the scene data is missing or invalid. Loads the texts first.
bool Register(engine::SceneManager& scenes, const std::string& assetsDir, std::string& error);
// The game's texts (the translation catalogues under `assetsDir`/i18n) and its pictures' sizes.
bool LoadTexts(const std::string& assetsDir, std::string& error);
// Creates what lives in "Load" and survives into "Main" (the language, the ads facade) in the
// scene manager's persistent scene. Called once at start, before either scene is built, so a
// start straight into "Main" has them as well.
void CreateSurvivingObjects(engine::SceneManager& scenes);
// The assets folder: $CRITTER_CLINIC_ASSETS, else beside the executable, else the source tree's.
std::string FindAssetsDirectory(const char* argv0);
}  // namespace GameScenes
