#include "game/scenes/GameScenes.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"

namespace fs = std::filesystem;

namespace {

void BuildMain(engine::Scene& scene) {
    engine::GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<Save>();
    managers->AddComponent<GameManager>();
    scene.CreateObject("Canvas")->AddComponent<UIManager>();
    scene.CreateObject("Audio")->AddComponent<AudioManager>();
}

}  // namespace

bool GameScenes::Register(engine::SceneManager& scenes, const std::string& assetsDir,
                          std::string& error) {
    scenes.RegisterScene("Main", BuildMain);
    scenes.RegisterScene("Load", [](engine::Scene&) {});
    return true;
}

std::string GameScenes::FindAssetsDirectory(const char* argv0) {
    if (const char* env = std::getenv("CRITTER_CLINIC_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "layout", ec)) return (dir / "assets").string();
#ifdef CRITTER_CLINIC_SOURCE_ASSETS
    return CRITTER_CLINIC_SOURCE_ASSETS;
#else
    return "assets";
#endif
}
