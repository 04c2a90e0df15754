#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/AdId.h"
#include "game/ads/HandOffThreads.h"
#include "game/ads/sdk/AdsSdk.h"

class AdsManager;

// The one component that talks to the ads SDK: it makes and loads the rewarded, interstitial
// and banner ads, shows them when the facade (AdsManager) asks, and hands every SDK event to the
// facade on the main thread through the facade's queue. A failed rewarded load is retried
// after 5 s x the number of failures so far (at most 300 s).
//
// Events arrive on the SDK's thread. Loaded, failed, rewarded closed and interstitial closed are
// each handed over by a short-lived thread of their own (so a close queued that way always
// follows a reward queued directly just before it); opening, reward earned, interstitial
// opening and banner loaded are queued directly. Every event names the ad object it came
// from; one from an object that is no longer the current (or shown) one is dropped.
//
// Without an SDK (no ads at all) every request does nothing.
class AdMobManager : public engine::Component {
  public:
    static constexpr int kMaxRetryCount = 60;
    static constexpr int kRetrySecondsPerFailure = 5;

    std::shared_ptr<sdk::BannerView> bannerView;
    std::shared_ptr<sdk::InterstitialAd> interstitialAd;
    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    // Rewarded load failures in this run, at most 60; never reset.
    int32_t checkNetworkCount = 0;
    // Release or test ad units, read each time an ad object is made.
    bool adIsRelease = false;

    // The SDK to use and the facade to report to; set before the first frame.
    void UseSdk(std::unique_ptr<sdk::AdsSdk> sdk);
    sdk::AdsSdk* Sdk() const { return sdk_.get(); }

    void RequestAndLoadRewardedAd();
    void RequestAndLoadInterstitialAd();
    // Shows the rewarded ad if the SDK reports it loaded, and returns its id; 0 when it does
    // not (nothing is shown then).
    AdId ShowRewardedAd();
    // Shows the interstitial ad if it is loaded; false when it is not.
    bool ShowInterstitialAd();
    bool InterstitialIsLoaded() const;
    bool HasInterstitial() const { return interstitialAd != nullptr; }
    void ShowBanner();
    void HideBanner();
    void Init();
    // Starts the SDK; once it is ready a banner is requested in the next frame. The game does
    // not call it: it shows no banner.
    void InitializeSdk();
    // A retry wait is running.
    bool Retrying() const;
    // How many events have been handed over by a thread of their own so far.
    size_t HandOffsStarted() const { return handOffs_.Started(); }
    size_t HandOffsUnjoined() const { return handOffs_.Unjoined(); }

    // Stops the SDK and joins every thread that feeds the facade's queue. Called by the facade
    // before its queue goes, and when this component goes.
    void Shutdown();

    AdMobManager() = default;
    ~AdMobManager() override { Shutdown(); }

    // Before the facade's step in the same frame: its queue sees every event raised by now.
    int ExecutionOrder() const override { return -201; }

  protected:
    void Update() override;
    void OnDestroy() override { Shutdown(); }

  private:
    void RequestBannerAd();
    void HandleInitCompleteAction();
    // What a handler hands to the main thread.
    // How an SDK event reaches the main thread: queued by a short-lived thread of its own, or
    // straight from the SDK's thread.
    enum class Path { ByThread, Direct };
    // The handler of an SDK event: raised on the SDK's thread, it has `onMain` run on the main
    // thread through the facade's queue, by `path`. Empty without a facade.
    std::function<void()> Relay(AdsManager* facade, Path path, std::function<void()> onMain);
    engine::Routine RewardIsLoad();

    // The SDK goes last: ad objects may still be held when it is stopped.
    std::unique_ptr<sdk::AdsSdk> sdk_;
    HandOffThreads handOffs_;
    AdId nextAdId_ = 1;
    AdId rewardedId_ = 0;       // the current rewarded object
    AdId shownRewardedId_ = 0;  // the rewarded object shown last
    bool shownClosed_ = false;  // its close has been handled
    AdId interstitialId_ = 0;
    AdId bannerId_ = 0;
    uint64_t retryRoutine_ = 0;
    bool shutDown_ = false;
};
