#include "game/ads/AdsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdRewards.h"
#include "game/ads/PangolinManager.h"
#include "game/core/Config.h"
#include "game/core/Key.h"
#include "game/presentation/AudioManager.h"

namespace {

bool MusicOn() {
    return engine::Storage::Prefs().GetInt(Key::Music, 1) == 1;
}

// Only the player's own tap starts an ad (or a no-ads payment).
bool AskedByThePlayer(const char* what) {
    if (engine::Button::IsHandlingClick()) return true;
    engine::Log::Once(std::string("ads: untapped ") + what, engine::LogLevel::Warning,
                      "ads: %s was asked for without the player's tap; nothing is shown", what);
    return false;
}

}  // namespace

void AdsManager::Awake() {
    if (instance && instance != this) {
        engine::Log::Warning("ads: a second ads facade removes itself");
        gameObject->GetScene()->Destroy(gameObject);
        return;
    }
    instance = this;
    mainThread_ = std::this_thread::get_id();
    if (!adMob) adMob = gameObject->GetComponent<AdMobManager>();
    if (!pangolin) pangolin = gameObject->GetComponent<PangolinManager>();
}

void AdsManager::Start() {
    SwitchAdType(AdsType::Admob);
}

void AdsManager::OnDestroy() {
    if (instance != this) return;
    // Nothing may queue into the queue once it is gone.
    if (adMob) adMob->Shutdown();
    instance = nullptr;
}

// The network's line goes to the log at debug level: a maintainer who lowers the level sees
// it, while a normal start keeps stderr silent (the game's tools take any line there as a fault).
void AdsManager::SwitchAdType(AdsType type) {
    adsType = type;
    if (type == AdsType::Pangolin) {
        engine::Log::Debug("加载穿山甲");
        return;
    }
    if (adMob) {
        adMob->RequestAndLoadRewardedAd();
        adMob->RequestAndLoadInterstitialAd();
    }
    engine::Log::Debug("加载admob");
}

void AdsManager::Update() {
    if (isLoaded != temp) {
        if (RefreshAdBtn.HasSubscribers()) RefreshAdBtn.Raise(isLoaded);
        temp = isLoaded;
    }
    queue_.Drain(engine::Time::time);
}

void AdsManager::QueueOnMainThread(QueueAction action, std::any param, float time) {
    if (time != 0 && std::this_thread::get_id() == mainThread_) queue_.SetClock(engine::Time::time);
    queue_.Queue(std::move(action), std::move(param), time);
}

RewardedAdRequest AdsManager::ShowRewardedAd(AdType type) {
    if (!AskedByThePlayer("a rewarded ad")) return RewardedAdRequest::NotReady;
    if (isLoaded) {
        AdId shown = adsType == AdsType::Admob && adMob ? adMob->ShowRewardedAd() : 0;
        isLoaded = false;
        ShowAdBtn();
        if (shown == 0) {
            // The SDK no longer holds a loaded ad (it expired): nothing is on screen, nothing is
            // paid and the music plays on; a fresh ad loads so the buttons come back.
            if (adsType == AdsType::Admob && adMob) adMob->RequestAndLoadRewardedAd();
            return RewardedAdRequest::NotReady;
        }
        adType = type;
        isFinish = false;
        shown_ = ShownAd{shown, type};
        return RewardedAdRequest::Shown;
    }
    if (Config::isNotAd) {
        // No ad is watched, so the music is left as it is.
        adType = type;
        ShownAd none{0, type};
        Pay(none);
        return RewardedAdRequest::PaidAtOnce;
    }
    return RewardedAdRequest::NotReady;
}

void AdsManager::Pay(ShownAd& ad) {
    if (ad.paid) return;
    ad.paid = true;
    AdRewards::Pay(ad.type);
}

bool AdsManager::Paid(AdId ad) const {
    return ad != 0 &&
           ((shown_.id == ad && shown_.paid) || (closedEarly_.id == ad && closedEarly_.paid));
}

bool AdsManager::ClosedUnpaid(AdId ad) const {
    return ad != 0 && closedEarly_.id == ad && !closedEarly_.paid;
}

void AdsManager::ShowInterstitialAd() {
    if (!AskedByThePlayer("an interstitial ad")) return;
    if (adsType == AdsType::Admob && adMob && adMob->ShowInterstitialAd())
        interstitialShowing_ = true;
}

bool AdsManager::InterstitialAdIsLoad() const {
    return adsType == AdsType::Admob && adMob && adMob->InterstitialIsLoaded();
}

bool AdsManager::CheckInterstitialAd() const {
    return adsType == AdsType::Admob && adMob && adMob->HasInterstitial();
}

void AdsManager::ShowBanner() {
    if (adMob) adMob->ShowBanner();
}

void AdsManager::HideBanner() {
    if (adMob) adMob->HideBanner();
}

void AdsManager::ShowAdBtn() {
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    engine::Scene* active = scenes ? scenes->ActiveScene() : nullptr;
    if (!active || active->Name() != "Main") return;
    if (RefreshAdBtn.HasSubscribers()) RefreshAdBtn.Raise(isLoaded);
}

void AdsManager::StopMusicForAd() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    t = static_cast<float>(audio->MusicPosition());
    audio->StopMusic();
}

void AdsManager::ResumeMusicAfterAd() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // The place is kept even with music off, so switching it on later goes on from there.
    audio->SetMusicPosition(t);
    if (MusicOn()) audio->ResumeMusic();
}

void AdsManager::HandleLoaded() {
    isLoaded = true;
    ShowAdBtn();
}

void AdsManager::HandleFailedToLoad() {
    isLoaded = false;
    ShowAdBtn();
}

void AdsManager::HandleOpen() {
    StopMusicForAd();
    isLoaded = false;
    ShowAdBtn();
}

void AdsManager::HandleShowResult(AdId ad) {
    if (ad != 0 && ad == shown_.id && !shown_.closed) {
        isFinish = true;
        return;
    }
    // The reward of an ad that closed before it: pay it now, once.
    if (ad != 0 && ad == closedEarly_.id && !closedEarly_.paid) {
        Pay(closedEarly_);
        if (shown_.id == ad) shown_.paid = true;
        return;
    }
    engine::Log::Once("ads: stray reward", engine::LogLevel::Warning,
                      "ads: a reward came for an ad that is not on screen; it is not paid again");
}

void AdsManager::HandleRewardedAdClosed(AdId ad) {
    if (ad == 0 || ad != shown_.id || shown_.closed) return;
    shown_.closed = true;
    ResumeMusicAfterAd();
    if (isFinish)
        Pay(shown_);
    else
        closedEarly_ = shown_;
    isFinish = false;
}

void AdsManager::HandleInterstitialAdOpen() {
    StopMusicForAd();
    interstitialShowing_ = true;
}

void AdsManager::HandleInterstitialAdClosed() {
    interstitialShowing_ = false;
    engine::Time::timeScale = 1;
    ResumeMusicAfterAd();
}

void AdsManager::HandleBannerAdLoad() {
    bannerIsLoaded = true;
}
