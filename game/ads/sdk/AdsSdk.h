#pragma once

#include <functional>
#include <memory>
#include <string>

// The ad network's client library as the game's adapter (AdMobManager) uses it: ad objects made
// for an ad unit identifier, loaded with a request, asked whether they are loaded, shown, and
// (interstitials and banners) destroyed; each raises its events on a thread of the library's
// own, never on the game's main thread. A real network's library would sit behind this
// interface; the game ships a simulated one (SimulatedAdsSdk).
//
// Rules for both sides:
// - Every call below is made on the main thread.
// - Events are set before Load and are not changed afterwards; they are raised on the library's
//   thread, one at a time, in the order the library means them.
// - After Shutdown returns no event is raised any more, and the library's threads have ended.
namespace sdk {

// The library's default request: no keywords, targeting or extras.
struct AdRequest {};

enum class AdSize { SmartBanner };  // full screen width, a height the library chooses
enum class AdPosition { Bottom };

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> userEarnedReward;
    std::function<void()> closed;
};

struct InterstitialAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
};

struct BannerViewEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void SetEvents(RewardedAdEvents events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    // Loaded, not shown yet and not expired.
    virtual bool IsLoaded() const = 0;
    // Shows the ad when it is loaded; otherwise nothing happens.
    virtual void Show() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void SetEvents(InterstitialAdEvents events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void SetEvents(BannerViewEvents events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;

    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;

    // Starts the library; `onComplete` is raised on its thread when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The library's main-thread executor: `action` runs on the main thread in the next frame.
    // Any thread may call this one.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    // Called by the adapter once per frame on the main thread, with the real (unscaled) clock:
    // the executor runs here.
    virtual void OnFrame(double realSeconds) = 0;

    // Stops the library's threads; no event is raised after it returns.
    virtual void Shutdown() = 0;
};

}  // namespace sdk
