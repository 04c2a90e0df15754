/*
 * Loads the texts and the layout once at registration, then gives the scene manager the functions
 * that build "Load" and "Main" on request. "Main" is handed over as a list of stages that share
 * one builder, the layout and the template map. It also creates the objects that outlive a scene
 * change and finds the assets folder.
 */
#include "game/scenes/GameScenes.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/localization/Translations.h"
#include "engine/picture/PictureSizes.h"
#include "game/ads/AdsSetup.h"
#include "game/presentation/Localization.h"
#include "game/scenes/LayoutLoader.h"
#include "game/scenes/build/LoadSceneBuilder.h"
#include "game/scenes/build/MainSceneBuilder.h"

namespace fs = std::filesystem;

bool GameScenes::LoadTexts(const std::string& assetsDir, std::string& error) {
    engine::PictureSizes::UseAssets(assetsDir);
    return engine::Translations::Global().LoadDirectory(fs::path(assetsDir) / "i18n", error);
}

bool GameScenes::Register(engine::SceneManager& scenes, const std::string& assetsDir,
                          std::string& error) {
    if (!LoadTexts(assetsDir, error)) return false;
    std::string path = (fs::path(assetsDir) / "layout" / "main.json").string();
    auto loaded = LoadLayout(path, &error);
    if (!loaded) return false;
    // The layout and the templates made from it live as long as the scenes can be built; the
    // scene's objects and pools point into them.
    auto layout = std::make_shared<layout::Layout>(std::move(*loaded));
    auto templates = std::make_shared<std::map<std::string, engine::Template>>();
    // Built in stages, so the loading scene's bar follows the work.
    scenes.RegisterStagedScene("Main", [layout, templates](engine::Scene& scene) {
        // The map is shared by all builds of "Main", so each build starts by dropping the
        // templates of the one before.
        templates->clear();
        auto builder = std::make_shared<MainSceneBuilder>(scene, *layout, *templates);
        std::vector<engine::SceneManager::Stage> stages;
        // Each stage holds a share of the builder, which keeps it alive after this function
        // returns and until the last stage is released.
        for (MainSceneBuilder::Stage& stage : builder->Stages())
            stages.push_back([builder, build = std::move(stage.build)] { build(); });
        return stages;
    });
    scenes.RegisterScene("Load", LoadSceneBuilder::Build);
    return true;
}

void GameScenes::CreateSurvivingObjects(engine::SceneManager& scenes) {
    Localization::Create(scenes);
    AdsSetup::Create(scenes);
}

std::string GameScenes::FindAssetsDirectory(const char* argv0) {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CRITTER_CLINIC_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    // Climbs from the executable's folder and stops before the root: /a/build/bin/game tries
    // /a/build/bin, /a/build, then /a. Looking for assets/layout passes over an unrelated folder
    // that is merely called "assets".
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "layout", ec)) return (dir / "assets").string();
#ifdef CRITTER_CLINIC_SOURCE_ASSETS
    return CRITTER_CLINIC_SOURCE_ASSETS;
#else
    return "assets";
#endif
}
