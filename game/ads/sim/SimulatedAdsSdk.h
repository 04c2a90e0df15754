#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/ads/sdk/AdsSdk.h"

// How the simulated network behaves. Times are seconds of the real (unscaled) game clock that
// the adapter passes to OnFrame.
struct SimulatedAdsOptions {
    double loadSeconds = 1.0;   // from Load to loaded or failed
    double openSeconds = 0.2;   // from Show to opening
    double watchSeconds = 5.0;  // a rewarded ad: from opening to the reward (the countdown)
    double closeSeconds = 0.1;  // from the close to closed
    double fillRate = 0.9;      // the share of loads that fill; the rest fail
    double expireSeconds = 3600;
    uint32_t seed = 1;  // fill and failure are drawn from it, in the order of the loads
    // Some networks raise the reward after the close; this one can too, this long after it.
    bool rewardAfterClose = false;
    double lateRewardSeconds = 0.05;
    // Each frame waits until the network has raised what was due by then, so a run with the
    // same seed and frames sees the same events in the same frames. Off, it runs on its own.
    bool lockstep = true;
};

// What the placeholder ad on screen shows.
struct SimulatedAdView {
    enum class Kind { None, Rewarded, Interstitial };
    Kind kind = Kind::None;
    bool opened = false;     // the opening event has been raised
    double secondsLeft = 0;  // a rewarded ad: until the reward is earned
    bool rewardEarned = false;
    bool closing = false;  // the close was asked for; closed follows
};

// An ad network that serves placeholder ads: a thread of its own raises every event after its
// delay; loads fill or fail by a seeded draw; a shown ad waits for the player, who closes it
// (before the countdown ends, no reward) or, in scripts, finishes it. SimulatedAdScreen draws
// the ad on screen and forwards the player's taps.
class SimulatedAdsSdk : public sdk::AdsSdk {
  public:
    explicit SimulatedAdsSdk(SimulatedAdsOptions options = {});
    ~SimulatedAdsSdk() override;
    SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
    SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

    std::shared_ptr<sdk::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<sdk::InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<sdk::BannerView> CreateBannerView(const std::string& adUnitId, sdk::AdSize size,
                                                      sdk::AdPosition position) override;
    void Initialize(std::function<void()> onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    void OnFrame(double realSeconds) override;
    void Shutdown() override;

    // The player and the ad on screen (main thread); false when no ad is on screen.
    // The close button: closed follows; before the countdown has ended the reward is lost.
    bool Close();
    // Watched to the end at once: the reward is earned now, then the ad closes.
    bool Finish();
    bool Showing() const { return showing_.load(std::memory_order_acquire); }
    SimulatedAdView View() const;

    const SimulatedAdsOptions& Options() const { return options_; }
    // The share of loads from now on that fill (a network whose fill changes, for trials).
    void SetFillRate(double fillRate);
    // Every loaded ad stops reporting loaded, as an ad does once it has expired.
    void ExpireLoadedAds();
    // The ad unit of every ad object made, in order.
    std::vector<std::string> CreatedUnitIds() const;
    bool BannerShown() const;

  private:
    class Ad;
    template <class Interface, class Events>
    class Object;
    template <class Interface, class Events, SimulatedAdView::Kind kKind>
    class FullScreen;
    class Rewarded;
    class Interstitial;
    class Banner;
    using Job = std::function<void()>;
    struct Shown {
        std::shared_ptr<Ad> ad;
        SimulatedAdView::Kind kind = SimulatedAdView::Kind::None;
        double rewardAt = 0;
        bool opened = false;
        bool earned = false;
        bool closing = false;
    };

    // Under the lock: runs `job` on the network's thread `delay` seconds from now.
    void ScheduleLocked(double delay, Job job);
    bool DueLocked(double now) const;
    void Work();

    // The ad lifecycle, under the lock unless named otherwise.
    void LoadLocked(const std::shared_ptr<Ad>& ad);
    bool IsLoadedLocked(const Ad& ad) const;
    void ShowLocked(const std::shared_ptr<Ad>& ad, SimulatedAdView::Kind kind);
    void Opening(const std::shared_ptr<Ad>& ad);  // on the network's thread
    void RewardDue(const std::shared_ptr<Ad>& ad);
    void Closed(const std::shared_ptr<Ad>& ad);
    void FinishNow(const std::shared_ptr<Ad>& ad);
    // The player's close (or a script's finish) of the ad on screen, on the main thread.
    bool EndShow(bool watchedToTheEnd);

    SimulatedAdsOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable wakeWorker_;
    std::condition_variable workerIdle_;
    std::multimap<std::pair<double, uint64_t>, Job> jobs_;  // by due time, then order
    uint64_t nextJob_ = 0;
    std::atomic<double> nextDue_;
    std::atomic<double> now_{0};
    bool busy_ = false;
    bool stop_ = false;
    std::mt19937 random_;
    std::vector<std::string> unitIds_;
    Shown shown_;
    std::atomic<bool> showing_{false};
    bool bannerShown_ = false;
    double expiredUpTo_ = -1;  // ads loaded up to this time report not loaded

    std::mutex executorMutex_;
    std::vector<std::function<void()>> executor_;
    std::vector<std::function<void()>> executing_;
    std::atomic<size_t> executorCount_{0};

    std::thread worker_;
};
