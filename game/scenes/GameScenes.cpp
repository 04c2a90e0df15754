#include "game/scenes/GameScenes.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/ads/AdsSetup.h"
#include "game/scenes/LayoutLoader.h"
#include "game/scenes/build/MainSceneBuilder.h"

namespace fs = std::filesystem;

bool GameScenes::Register(engine::SceneManager& scenes, const std::string& assetsDir,
                          std::string& error) {
    std::string path = (fs::path(assetsDir) / "layout" / "main.json").string();
    auto loaded = LoadLayout(path, &error);
    if (!loaded) return false;
    // The layout and the templates made from it live as long as the scenes can be built; the
    // scene's objects and pools point into them.
    auto layout = std::make_shared<layout::Layout>(std::move(*loaded));
    auto templates = std::make_shared<std::map<std::string, engine::Template>>();
    scenes.RegisterScene("Main", [layout, templates](engine::Scene& scene) {
        templates->clear();
        MainSceneBuilder(scene, *layout, *templates).Build();
    });
    scenes.RegisterScene("Load", [](engine::Scene&) {});
    return true;
}

void GameScenes::CreateSurvivingObjects(engine::SceneManager& scenes) {
    AdsSetup::Create(scenes);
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
