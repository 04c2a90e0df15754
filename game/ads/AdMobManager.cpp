/*
 * Creates ad objects through the SDK and turns their events into work on the main thread. Each
 * request makes a new object, gives it the next id, attaches handlers that captured that id, and
 * then loads it. An event passes through Relay into the facade's queue, and when the work runs
 * there it compares its id with the fields, which may have moved on since. A close or a failed
 * rewarded load leads back to a new request, so the cycle keeps itself going until Shutdown.
 */
#include "game/ads/AdMobManager.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdsManager.h"

void AdMobManager::UseSdk(std::unique_ptr<sdk::AdsSdk> sdk) {
    sdk_ = std::move(sdk);
}

void AdMobManager::Update() {
    if (!sdk_) return;
    sdk_->OnFrame(engine::Time::unscaledTime);
    // Whatever the SDK raised by now has been handed to the queue before the facade drains it.
    handOffs_.JoinAll();
}

std::function<void()> AdMobManager::Relay(AdsManager* facade, Path path,
                                          std::function<void()> onMain) {
    if (!facade) return {};
    // Shared, so that the SDK's handler, a hand-off thread and the queued callback can all hold
    // the same work, and it lives until the last of them lets go.
    auto work = std::make_shared<const std::function<void()>>(std::move(onMain));
    // Runs on the SDK's thread: it only hands the work over; the work reads this component's
    // fields on the main thread.
    return [this, facade, path, work] {
        auto queue = [facade, work] {
            facade->QueueOnMainThread([work](const std::any&) { (*work)(); }, {});
        };
        if (path == Path::ByThread)
            handOffs_.Start(queue);
        else
            queue();
    };
}

void AdMobManager::RequestAndLoadRewardedAd() {
    if (!sdk_ || shutDown_) return;
    // The old object is not destroyed; its late events carry its own id and are dropped.
    rewardedAd = sdk_->CreateRewardedAd(AdUnitIds::For(adIsRelease).rewarded);
    // Captured by value while the field moves on. After Init the rewarded ad has id 1 and the
    // interstitial 2; if the next request gives the rewarded ad id 3, a late load event carrying 1
    // no longer matches.
    const AdId id = rewardedId_ = nextAdId_++;
    AdsManager* facade = AdsManager::instance;
    sdk::RewardedAdEvents events;
    events.loaded = Relay(facade, Path::ByThread, [this, facade, id] {
        if (id == rewardedId_) facade->HandleLoaded();
    });
    auto failed = Relay(facade, Path::ByThread, [this, facade, id] {
        if (id != rewardedId_) return;
        // The id check above keeps a replaced object's failure from starting a retry.
        retryRoutine_ = StartRoutine(RewardIsLoad());
        facade->HandleFailedToLoad();
    });
    // Wrapped only when not empty: a lambda around an empty function would look like a valid
    // handler and throw when called.
    if (failed) events.failedToLoad = [failed](const std::string&) { failed(); };
    events.opening = Relay(facade, Path::Direct, [this, facade, id] {
        // Compared with the shown id, not the current one, as a newer object may have been
        // requested since Show.
        if (id == shownRewardedId_) facade->HandleOpen();
    });
    events.userEarnedReward =
        Relay(facade, Path::Direct, [facade, id] { facade->HandleShowResult(id); });
    events.closed = Relay(facade, Path::ByThread, [this, facade, id] {
        if (id != shownRewardedId_ || shownClosed_) return;
        // Set before the calls below, so a repeated close of the same ad neither reports twice nor
        // loads twice. The new request changes rewardedId_ but leaves shownRewardedId_ alone.
        shownClosed_ = true;
        facade->HandleRewardedAdClosed(id);
        RequestAndLoadRewardedAd();
    });
    // Handlers go in before Load, so an event raised early in loading finds them.
    rewardedAd->SetEvents(std::move(events));
    rewardedAd->Load(sdk::AdRequest{});
}

void AdMobManager::RequestAndLoadInterstitialAd() {
    if (!sdk_ || shutDown_) return;
    interstitialAd = sdk_->CreateInterstitialAd(AdUnitIds::For(adIsRelease).interstitial);
    const AdId id = interstitialId_ = nextAdId_++;
    AdsManager* facade = AdsManager::instance;
    sdk::InterstitialAdEvents events;
    events.opening = Relay(facade, Path::Direct, [this, facade, id] {
        if (id == interstitialId_) facade->HandleInterstitialAdOpen();
    });
    events.closed = Relay(facade, Path::ByThread, [this, facade, id] {
        // One id serves as both current and shown here, and the request below replaces it, so a
        // second close of the old object is ignored.
        if (id != interstitialId_) return;
        facade->HandleInterstitialAdClosed();
        if (interstitialAd) interstitialAd->Destroy();
        RequestAndLoadInterstitialAd();
    });
    interstitialAd->SetEvents(std::move(events));
    interstitialAd->Load(sdk::AdRequest{});
}

void AdMobManager::RequestBannerAd() {
    if (!sdk_ || shutDown_) return;
    if (bannerView) bannerView->Destroy();
    bannerView = sdk_->CreateBannerView(AdUnitIds::For(adIsRelease).banner,
                                        sdk::AdSize::SmartBanner, sdk::AdPosition::Bottom);
    const AdId id = bannerId_ = nextAdId_++;
    AdsManager* facade = AdsManager::instance;
    sdk::BannerViewEvents events;
    events.loaded = Relay(facade, Path::Direct, [this, facade, id] {
        if (id == bannerId_) facade->HandleBannerAdLoad();
    });
    bannerView->SetEvents(std::move(events));
    bannerView->Load(sdk::AdRequest{});
}

void AdMobManager::HandleInitCompleteAction() {
    if (sdk_) sdk_->RunOnMainThread([this] { RequestBannerAd(); });
}

AdId AdMobManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return 0;
    // Both fields are set before Show, so the opening and close of this showing pass their checks.
    shownRewardedId_ = rewardedId_;
    shownClosed_ = false;
    rewardedAd->Show();
    return shownRewardedId_;
}

bool AdMobManager::ShowInterstitialAd() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) return false;
    interstitialAd->Show();
    return true;
}

bool AdMobManager::InterstitialIsLoaded() const {
    return interstitialAd && interstitialAd->IsLoaded();
}

void AdMobManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdMobManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdMobManager::Init() {
    RequestAndLoadRewardedAd();
    RequestAndLoadInterstitialAd();
}

void AdMobManager::InitializeSdk() {
    if (sdk_ && !shutDown_) sdk_->Initialize([this] { HandleInitCompleteAction(); });
}

bool AdMobManager::Retrying() const {
    // retryRoutine_ keeps its value after the wait has ended, so the scene is asked whether that
    // routine still runs.
    return retryRoutine_ != 0 && gameObject && gameObject->GetScene() &&
           gameObject->GetScene()->Routines().IsRunning(retryRoutine_);
}

engine::Routine AdMobManager::RewardIsLoad() {
    // Counted before the wait is worked out: the first failure waits 1 x 5 = 5 s, the second 10 s,
    // and the sixtieth and later ones 300 s.
    checkNetworkCount = std::min(checkNetworkCount + 1, kMaxRetryCount);
    const float wait = static_cast<float>(checkNetworkCount * kRetrySecondsPerFailure);
    co_await engine::WaitForSeconds{wait};
    RequestAndLoadRewardedAd();
}

void AdMobManager::Shutdown() {
    // The facade, OnDestroy and the destructor may all call this, and the later calls return here.
    // The flag is set before stopping anything, so requests made from then on create no ads. The
    // SDK's handlers hold this component's address, so they must have stopped before it goes.
    if (shutDown_) return;
    shutDown_ = true;
    // The SDK's thread first, since it starts hand-off threads; then those threads.
    if (sdk_) sdk_->Shutdown();
    handOffs_.Close();
}
