/*
 * Wires network, adapter and facade together in one creation batch, and keeps the options from Use
 * and the mode of the last Create in file-local variables. Use has to come before the Create
 * without options, which otherwise takes the defaults. Create also sets Config::isNotAd, which
 * lets the facade pay a reward when no ad is ready.
 */
#include "game/ads/AdsSetup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdMiddleware.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PangolinManager.h"
#include "game/ads/sim/AdScreenBuilder.h"
#include "game/core/Config.h"

namespace {
AdsOptions used;
AdsMode made = AdsMode::Sim;
}  // namespace

void AdsSetup::Use(const AdsOptions& options) {
    used = options;
}

AdsMode AdsSetup::Mode() {
    return made;
}

AdsManager* AdsSetup::Create(engine::SceneManager& scenes) {
    return Create(scenes, used);
}

AdsManager* AdsSetup::Create(engine::SceneManager& scenes, const AdsOptions& options) {
    made = options.mode;
    Config::isNotAd = options.mode == AdsMode::None;

    engine::Scene& scene = scenes.PersistentScene();
    scene.BeginCreation();
    engine::GameObject* ads = scene.CreateObject("Ads");
    AdMobManager* adMob = ads->AddComponent<AdMobManager>();
    if (options.mode != AdsMode::None) {
        // Works on a copy: the outer seed replaces the one in `sim`, and NoFill forces the fill
        // rate to 0 whatever `sim` asked for.
        SimulatedAdsOptions sim = options.sim;
        sim.seed = options.seed;
        if (options.mode == AdsMode::NoFill) sim.fillRate = 0;
        auto network = std::make_unique<SimulatedAdsSdk>(sim);
        // Comes before UseSdk, because the move leaves `network` null.
        AdScreenBuilder::Build(scene, *network);
        adMob->UseSdk(std::move(network));
    }
    AdsManager* facade = ads->AddComponent<AdsManager>();
    facade->adMob = adMob;
    facade->pangolin = ads->AddComponent<PangolinManager>();
    ads->AddComponent<AdMiddleware>();
    scene.EndCreation();
    return facade;
}
