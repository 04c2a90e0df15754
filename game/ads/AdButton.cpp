/*
 * Turns an engine button into one that asks for a rewarded ad, guarded by an armed flag. A press
 * that gets an ad request accepted disarms it and may leave an ad id to wait for. Update then
 * polls the ads manager with that id until the ad is paid or closed unpaid. Being enabled, or the
 * opening of a dialog above it, arms it again.
 */
#include "game/ads/AdButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/ads/AdMiddleware.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameManager.h"

AdButton* AdButton::Attach(engine::GameObject& button, AdType type, std::function<void()> onPress) {
    if (!button.GetComponent<engine::Button>()) button.AddComponent<engine::Button>();
    if (button.transform->ChildCount() == 0) AddCover(button);
    AdButton* adButton = button.AddComponent<AdButton>();
    // Fills button_ at once, because the destructor hands it to the game manager and may run
    // without Awake having done so.
    adButton->EngineButton();
    adButton->adType = type;
    adButton->onPress = std::move(onPress);
    return adButton;
}

engine::GameObject* AdButton::AddCover(engine::GameObject& button) {
    engine::GameObject* cover = button.GetScene()->CreateObject("Cover", button.transform);
    cover->AddComponent<engine::UIRect>()->Stretch();
    engine::Image* image = cover->AddComponent<engine::Image>();
    image->sprite = kCoverPicture;
    image->raycastTarget = false;  // the press still reaches the (unusable) button
    cover->transform->SetAsLastSibling();
    return cover;
}

engine::Button* AdButton::EngineButton() const {
    if (!button_ && gameObject) button_ = gameObject->GetComponent<engine::Button>();
    return button_;
}

AdButton::~AdButton() {
    // Here rather than in OnDestroy: a button that was never shown has not woken, and its
    // object's components may already be marked gone by then.
    if (GameManager* gm = GameManager::Instance()) gm->RemoveAdBtn(button_);
}

void AdButton::Awake() {
    EngineButton();
    if (button_) button_->onClick.AddListener([this] { Press(); });
    if (GameManager* gm = GameManager::Instance()) gm->AddAdBtn(button_);
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        dialogOpened_ = events->Subscribe<DialogOpened>([this](const DialogOpened& e) {
            if (e.root && transform->IsChildOf(e.root)) Rearm();
        });
}

void AdButton::Rearm() {
    armed_ = true;
    // Dropping the id stops Update from following an ad of an earlier showing.
    waitingFor_ = 0;
}

void AdButton::Press() {
    if (!armed_) return;
    // Runs before the outcome is known, so after a NotReady answer the still armed button runs it
    // again on the next press.
    if (onPress) onPress();
    AdMiddleware* gateway = AdMiddleware::_adMiddleware;
    RewardedAdRequest request =
        gateway ? gateway->ShowRewardAd(adType) : RewardedAdRequest::NotReady;
    if (request == RewardedAdRequest::NotReady) return;
    armed_ = false;
    AdsManager* ads = AdsManager::instance;
    // Zero means there is no ad to follow: Update then returns at once, and the button stays
    // disarmed until it is shown again.
    waitingFor_ = request == RewardedAdRequest::Shown && ads ? ads->ShownRewardedAd() : 0;
}

void AdButton::Update() {
    if (!waitingFor_) return;
    AdsManager* ads = AdsManager::instance;
    if (!ads) return;
    if (ads->ClosedUnpaid(waitingFor_))
        Rearm();  // closed before its end: the player may watch again
    else if (ads->Paid(waitingFor_))
        waitingFor_ = 0;
}
