/*
 * Reads the command line, sets up process-wide state and then runs the game in one of three ways:
 * autoplay, a headless driver or a window. The seed, clock, sign-in flag, stores, language and ads
 * are all set before the surviving objects are created. Exit status 2 means unusable arguments and
 * 1 a failed start; otherwise the chosen run supplies the status.
 */
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "app/StoresOpening.h"
#include "app/WindowedGame.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/UtcClock.h"
#include "engine/storage/Storage.h"
#include "engine/text/PrintableText.h"
#include "game/ads/AdsSetup.h"
#include "game/engagement/SignInManager.h"
#include "game/presentation/Localization.h"
#include "game/scenes/GameScenes.h"

namespace {

// Any flag but these three gives nullopt, which is passed on as it is and not reported as an
// error.
std::optional<Language> RunLanguage(const std::string& flag) {
    if (flag == "cn") return Language::CN;
    if (flag == "en") return Language::EN;
    if (flag == "tw") return Language::TW;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(argc, argv, error);
    if (!cl) {
        engine::Log::Error("critter-clinic: %s", engine::PrintableText(error).c_str());
        engine::Log::Error("try --help");
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl->headless && !cl->screenshot.empty()) {
        engine::Log::Error("critter-clinic: --screenshot draws the window: leave out --headless");
        return 2;
    }

    // Chosen once and kept, because the same number also goes to the ads and to autoplay; reading
    // the time again there could give a different one.
    const uint32_t seed = cl->seed ? *cl->seed : static_cast<uint32_t>(std::time(nullptr));
    engine::Random::InitState(seed);
    if (cl->clock) engine::UtcClock::SetNow(*cl->clock);
    SignInManager::openAtStart = cl->signIn;

    StoresOpening stores;
    if (!stores.Open(cl->dataDir)) return 1;

    engine::SceneManager scenes;
    std::string assets = GameScenes::FindAssetsDirectory(argv[0]);
    if (!GameScenes::Register(scenes, assets, error)) {
        engine::Log::Error("critter-clinic: %s", engine::PrintableText(error).c_str());
        return 1;
    }
    Localization::runLanguage = RunLanguage(cl->language);
    AdsOptions ads;
    ads.mode = cl->ads;
    ads.seed = seed;
    AdsSetup::Use(ads);
    GameScenes::CreateSurvivingObjects(scenes);

    int status = 0;
    // Tested before headless, so autoplay wins when both are set.
    if (cl->autoplayMinutes > 0) {
        status =
            Autoplay(scenes, {cl->autoplayMinutes, cl->report, cl->quiet, seed, cl->autoplayEvents})
                .Run();
    } else if (cl->headless) {
        HeadlessDriver driver(scenes);
        if (cl->fromLoad) driver.SetStartScene("Load");
        status = driver.Run(cl->script);
    } else {
        status = WindowedGame(scenes, *cl, assets).Run();
    }
    // Closed only once the run has returned, whichever branch it took.
    engine::Storage::Close();
    return status;
}
