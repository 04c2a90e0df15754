#pragma once

#include "engine/core/Component.h"
#include "game/ads/AdType.h"
#include "game/ads/AdsManager.h"

// The ad gateway the features call: they ask for a rewarded ad of their AdType here and are
// paid through their AdRewards receiver; they never talk to the SDK or read the facade.
class AdMiddleware : public engine::Component {
  public:
    static inline AdMiddleware* _adMiddleware = nullptr;

    // Call from the feature's button handler (only a player's tap starts an ad). NotReady when
    // there is no facade.
    RewardedAdRequest ShowRewardAd(AdType adType);
    void ShowInterstitialAd();
    bool AdIsLoaded() const;

  protected:
    void Awake() override { _adMiddleware = this; }
    void OnDestroy() override {
        if (_adMiddleware == this) _adMiddleware = nullptr;
    }
};
