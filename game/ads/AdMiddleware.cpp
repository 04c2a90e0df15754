/*
 * Forwards calls to the AdsManager instance, looked up anew each time; without one, requests
 * answer NotReady, interstitials do nothing and nothing counts as loaded.
 */
#include "game/ads/AdMiddleware.h"

RewardedAdRequest AdMiddleware::ShowRewardAd(AdType adType) {
    AdsManager* ads = AdsManager::instance;
    return ads ? ads->ShowRewardedAd(adType) : RewardedAdRequest::NotReady;
}

void AdMiddleware::ShowInterstitialAd() {
    if (AdsManager* ads = AdsManager::instance) ads->ShowInterstitialAd();
}

bool AdMiddleware::AdIsLoaded() const {
    AdsManager* ads = AdsManager::instance;
    return ads && ads->IsLoaded();
}
