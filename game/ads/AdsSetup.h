#pragma once

#include <cstdint>

#include "game/ads/AdsMode.h"
#include "game/ads/sim/SimulatedAdsSdk.h"

namespace engine {
class SceneManager;
}
class AdsManager;

struct AdsOptions {
    AdsMode mode = AdsMode::Sim;
    uint32_t seed = 1;  // the simulated network's fills
    SimulatedAdsOptions sim;
};

// Makes the ads objects that live from the start of the game to its end, in the scene manager's
// persistent scene: "Ads" with the facade (AdsManager), the gateway (AdMiddleware), the adapter
// (AdMobManager) on the network of the mode, and the reserved second network; with a simulated
// network also its ad screen ("AdScreen"). The mode None is no-ads mode (Config::isNotAd).
namespace AdsSetup {
// The options the next Create without options uses (the command line's --ads and --seed).
void Use(const AdsOptions& options);
AdsManager* Create(engine::SceneManager& scenes);
AdsManager* Create(engine::SceneManager& scenes, const AdsOptions& options);
// The mode of the ads made last.
AdsMode Mode();
}  // namespace AdsSetup
