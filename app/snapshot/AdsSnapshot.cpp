/*
 * Reports the state of the ads. Without an AdsManager the flags are false and retries is 0, but
 * the mode still comes from AdsSetup, so the keys stay the same.
 */
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSetup.h"

using nlohmann::json;

json SnapshotMembers::Ads() {
    json out;
    AdsManager* ads = AdsManager::instance;
    out["mode"] = AdsModeName(AdsSetup::Mode());
    out["rewardedLoaded"] = ads && ads->IsLoaded();
    out["interstitialLoaded"] = ads && ads->InterstitialAdIsLoad();
    out["showing"] = ads && ads->AdOnScreen();
    out["retries"] = ads && ads->adMob ? ads->adMob->checkNetworkCount : 0;
    return out;
}
