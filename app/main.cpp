#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "app/WindowedGame.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/Storage.h"
#include "engine/text/PrintableText.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "critter-clinic: %s\n%s", engine::PrintableText(error).c_str(),
                     "try --help\n");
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

    engine::Random::InitState(cl->seed ? *cl->seed : static_cast<uint32_t>(std::time(nullptr)));

    // Without a data directory the game plays on and keeps nothing, as Prepare has said.
    engine::DataDirectory data = engine::DataDirectory::Prepare(cl->dataDir);
    std::optional<engine::DataDirectoryLock> lock;
    if (data.IsReady()) {
        using State = engine::DataDirectoryLock::State;
        lock = engine::DataDirectoryLock::Take(data.Path());
        const std::string shown = engine::PrintableText(data.Path().string());
        if (lock->GetState() == State::HeldByOther) {
            std::string holder =
                lock->HolderPid() ? " (process " + std::to_string(lock->HolderPid()) + ")" : "";
            std::fprintf(stderr,
                         "critter-clinic: the game is already running on the data directory "
                         "%s%s; close it first, or give another --data-dir\n",
                         shown.c_str(), holder.c_str());
            return 1;
        }
        // A folder nobody can write needs no lock: no copy can change its stores.
        if (lock->GetState() == State::Unavailable && data.IsWritable()) {
            std::fprintf(stderr,
                         "critter-clinic: %s; a second copy of the game on this data directory "
                         "would not be noticed\n",
                         engine::PrintableText(lock->Problem()).c_str());
        }
        engine::Storage::Open(data.Path(), data.IsWritable() ? engine::StoreAccess::ReadWrite
                                                             : engine::StoreAccess::ReadOnly);
    }

    engine::SceneManager scenes;
    std::string assets = GameScenes::FindAssetsDirectory(argv[0]);
    if (!GameScenes::Register(scenes, assets, error)) {
        std::fprintf(stderr, "critter-clinic: %s\n", engine::PrintableText(error).c_str());
        return 1;
    }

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
