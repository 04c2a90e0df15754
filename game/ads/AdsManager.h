#pragma once

#include <any>
#include <thread>

#include "engine/core/Component.h"
#include "game/ads/AdId.h"
#include "game/ads/AdReadyEvent.h"
#include "game/ads/AdType.h"
#include "game/ads/AdsType.h"
#include "game/ads/MainThreadQueue.h"

class AdMobManager;
class PangolinManager;

// What became of a feature's request for a rewarded ad.
enum class RewardedAdRequest {
    NotReady,    // no ad ready, no-ads mode off, or not asked for by the player's tap
    Shown,       // an ad is on screen; its close pays, if it was watched to the end
    PaidAtOnce,  // no-ads mode with no ad ready: the reward was paid
};

// The ads facade. It lives from the start of the game to its end (in the scene that survives
// scene changes), shows rewarded ads through the adapter (AdMobManager) for the features that
// ask through AdMiddleware, stops the music while an ad is on screen and pays the feature
// (AdRewards) when an ad closes after its reward was earned. It keeps `isLoaded`, the readiness
// of a rewarded ad, and announces its changes through RefreshAdBtn; it runs the main-thread
// queue through which the SDK's threads hand their events over.
//
// Paying, so that no ad pays twice and no earned reward is lost:
// - the feature paid is the one whose ad was shown (a request while an ad is on screen does
//   nothing, and does not take the ad over);
// - the reward flag is cleared when an ad is shown, so nothing left over pays a later ad;
// - an ad pays once, at its close if the reward came first, or at the reward if it came after
//   the close of the same ad;
// - no ad is shown except on the player's tap, and nothing here shows interstitials by itself.
class AdsManager : public engine::Component {
  public:
    static inline AdsManager* instance = nullptr;

    AdMobManager* adMob = nullptr;
    PangolinManager* pangolin = nullptr;
    AdsType adsType = AdsType::Admob;
    AdType adType = AdType::Sign;  // the feature the ad on screen pays
    bool isFinish = false;         // the ad on screen has earned its reward
    bool isLoaded = false;         // a rewarded ad is ready
    bool bannerIsLoaded = false;
    AdReadyEvent RefreshAdBtn;  // told isLoaded when it changes
    float t = 0;                // where the music stood when the last ad opened
    bool temp = false;          // the last isLoaded the per-frame check announced

    bool IsLoaded() const { return isLoaded; }
    bool BannerIsLoaded() const { return bannerIsLoaded; }

    void SwitchAdType(AdsType type);
    RewardedAdRequest ShowRewardedAd(AdType type);
    // On the player's tap only, and only when an interstitial has loaded. Nothing in the game
    // asks for one.
    void ShowInterstitialAd();
    bool InterstitialAdIsLoad() const;
    bool CheckInterstitialAd() const;
    void ShowBanner();
    void HideBanner();
    // Announces isLoaded through RefreshAdBtn while the game scene "Main" is the active one.
    void ShowAdBtn();

    // Any thread: `action(param)` runs on the main thread in the next frame, or once `time`
    // seconds of game time have passed. The delay counts from the game clock when called on the
    // main thread, and from the last frame's when called on another.
    void QueueOnMainThread(QueueAction action, std::any param = {}, float time = 0);

    // The adapter's events, on the main thread. `ad` names the rewarded ad the event came from.
    void HandleLoaded();
    void HandleFailedToLoad();
    void HandleOpen();
    void HandleShowResult(AdId ad);
    void HandleRewardedAdClosed(AdId ad);
    void HandleInterstitialAdOpen();
    void HandleInterstitialAdClosed();
    void HandleBannerAdLoad();

    // A rewarded ad has been shown and its close not yet handled.
    bool RewardedShowing() const { return shown_.id != 0 && !shown_.closed; }
    bool InterstitialShowing() const { return interstitialShowing_; }
    // An ad of either kind covers the game.
    bool AdOnScreen() const { return RewardedShowing() || InterstitialShowing(); }
    // The rewarded ad shown last (0: none yet), and whether it paid.
    AdId ShownRewardedAd() const { return shown_.id; }
    bool Paid(AdId ad) const;
    // Whether the ad closed before its reward and has not paid (its reward may still follow).
    bool ClosedUnpaid(AdId ad) const;

    // Early in the frame, so what the SDK raised reaches the game in the same frame; the adapter
    // (-201) hands it over just before.
    int ExecutionOrder() const override { return -200; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct ShownAd {
        AdId id = 0;
        AdType type = AdType::Sign;
        bool closed = false;
        bool paid = false;
    };
    void Pay(ShownAd& ad);
    void StopMusicForAd();
    void ResumeMusicAfterAd();

    MainThreadQueue queue_;
    std::thread::id mainThread_;
    ShownAd shown_;        // the rewarded ad shown last
    ShownAd closedEarly_;  // the last one closed before its reward, in case the reward follows
    bool interstitialShowing_ = false;
};
