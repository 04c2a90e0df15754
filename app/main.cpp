#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "app/WindowedGame.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Storage.h"
#include "game/ads/AdsSetup.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "critter-clinic: %s\n%s", error.c_str(), "try --help\n");
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl->headless && !cl->screenshot.empty()) {
        std::fputs("critter-clinic: --screenshot draws the window: leave out --headless\n", stderr);
        return 2;
    }

    const uint32_t seed = cl->seed ? *cl->seed : static_cast<uint32_t>(std::time(nullptr));
    engine::Random::InitState(seed);

    engine::DataDirectory data = engine::DataDirectory::Prepare(cl->dataDir);
    if (!data.IsReady()) return 1;
    engine::Storage::Open(data.Path());

    engine::SceneManager scenes;
    std::string assets = GameScenes::FindAssetsDirectory(argv[0]);
    if (!GameScenes::Register(scenes, assets, error)) {
        std::fprintf(stderr, "critter-clinic: %s\n", error.c_str());
        return 1;
    }
    AdsOptions ads;
    ads.mode = cl->ads;
    ads.seed = seed;
    AdsSetup::Use(ads);
    GameScenes::CreateSurvivingObjects(scenes);

    int status = 0;
    if (cl->headless) {
        HeadlessDriver driver(scenes);
        status = driver.Run(cl->script);
    } else {
        status = WindowedGame(scenes, *cl, assets).Run();
    }
    engine::Storage::Close();
    return status;
}
