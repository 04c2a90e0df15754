/*
 * Offers random events as buttons, shows the tapped one in a panel and runs it when its rewarded
 * ad pays. A timer that re-arms itself calls CreateEvent, which moves a type from
 * idleEventTypeList to a button; TakeOffer puts the type back and opens the panel. The reward
 * arrives through ReceiveAdReward, and awaitingAccept_ lets it start one event per opening. Double
 * and Accelerate hold a flag for the length of a countdown, while GetCoin pays at once.
 */
#include "game/engagement/EventManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ads/AdMiddleware.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/TextFormat.h"
#include "game/engagement/DataManager.h"
#include "game/engagement/EventBtn.h"
#include "game/engagement/InvestorGift.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"

using engine::Tween;
using engine::UpdateType;
using engine::Vector3;

namespace {

constexpr float kPulseSeconds = 0.5f, kPulseScale = 1.1f;
constexpr uint32_t kRandomSalt = 0x9E3779B9u;
constexpr float kWindowOpenSeconds = 0.2f, kWindowCloseSeconds = 0.1f;

void Click() {
    AudioManager::TryPlaySound("Click");
}

// Unscaled time keeps offers, panel and countdowns running at their normal rate when game time is
// slowed or stopped.
Tween RealTime(Tween tween) {
    return tween.SetUpdate(UpdateType::Unscaled);
}

}  // namespace

void EventManager::Awake() {
    instance = this;
    // The same engine seed gives the same sequence of draws here, while the salt keeps this
    // generator from starting with the plain seed.
    random_.Seed(engine::Random::Seed() ^ kRandomSalt);
    RunningEvents::Install(this);
    AdRewards::Install(AdType::RandomEvent, this);
    std::weak_ptr<void> life = gameObject->LifeToken();
    // One endless tween scales all listed buttons, so they pulse in step: from 1 to 1.1 in half a
    // second, then back. pulseScale_ keeps the latest value for buttons created in mid-swing.
    pulse_ = RealTime(engine::TweenManager::Global()
                          .Value(1, kPulseScale, kPulseSeconds,
                                 [this](float scale) {
                                     pulseScale_ = scale;
                                     for (EventBtn* b : eventBtnList)
                                         b->transform->SetLocalScale({scale, scale, scale});
                                 })
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetLink(life));
}

void EventManager::Start() {
    if (eventWindow) {
        engine::Transform* window = eventWindow->transform;
        engine::GameObject* object = eventWindow;
        // Both window tweens are built once, paused, and replayed for each opening and closing.
        // With auto-kill left on, the first completion would end them and there would be nothing
        // to restart.
        windowOpen_ =
            RealTime(engine::TransformTweens::Scale(window, Vector3::One(), kWindowOpenSeconds)
                         .SetEase(engine::Ease::OutQuad)
                         .SetAutoKill(false)
                         .Pause());
        // The window is switched off only after it has shrunk to nothing, so the closing can be
        // seen.
        windowClose_ =
            RealTime(engine::TransformTweens::Scale(window, Vector3::Zero(), kWindowCloseSeconds)
                         .SetEase(engine::Ease::InQuad)
                         .SetAutoKill(false)
                         .OnComplete([object] { object->SetActive(false); })
                         .Pause());
    }
    CreateEventRandom();
}

void EventManager::OnDestroy() {
    // These tweens write to members and call methods of this object, so all of them stop before it
    // goes.
    for (Tween* t : {&pulse_, &offerTimer_, &windowOpen_, &windowClose_, &accelerateCountdown_,
                     &doubleCountdown_})
        t->Kill();
    AdRewards::Uninstall(AdType::RandomEvent, this);
    RunningEvents::Uninstall(this);
    // Cleared only while it still points here, so a manager that has since taken over keeps its
    // place.
    if (instance == this) instance = nullptr;
}

// ---- Offers ----

void EventManager::CreateEventRandom() {
    // A new delay is drawn for every round, and the timer is armed again even when CreateEvent
    // made no offer, so offers resume once there is room.
    const float delay = random_.Range(kMinOfferDelay, kMaxOfferDelay);
    offerTimer_ = RealTime(engine::TweenManager::Global()
                               .DelayedCall(delay,
                                            [this] {
                                                CreateEvent();
                                                CreateEventRandom();
                                            })
                               .SetLink(gameObject->LifeToken()));
}

float EventManager::NextOfferIn() const {
    if (!offerTimer_.IsActive()) return 0;
    return std::max(0.f, offerTimer_.Duration() - offerTimer_.Elapsed());
}

EventType EventManager::ChooseType() {
    // The list must not be empty, which CreateEvent checks first. GetCoin gets a chance of its own
    // and, if that fails, still takes part in the even pick. With a first chance of 0.4 and three
    // types idle, it would come up 0.4 + 0.6 / 3 = 0.6 of the time.
    const bool coinIdle = std::find(idleEventTypeList.begin(), idleEventTypeList.end(),
                                    EventType::GetCoin) != idleEventTypeList.end();
    if (coinIdle && random_.Value() < kGetCoinFirst) return EventType::GetCoin;
    const int pick = random_.Range(0, static_cast<int>(idleEventTypeList.size()));
    return idleEventTypeList[static_cast<size_t>(pick)];
}

void EventManager::CreateEvent() {
    // No offer is made while the column is full or every type already has its button; the timer
    // simply tries again later.
    if (static_cast<int>(eventBtnList.size()) >= kMaxButtons || idleEventTypeList.empty()) return;
    const EventType type = ChooseType();
    idleEventTypeList.erase(std::find(idleEventTypeList.begin(), idleEventTypeList.end(), type));
    if (!eventBtnPrefab || !eventBtnContentTrans) return;
    engine::GameObject* object =
        eventBtnPrefab->Instantiate(*gameObject->GetScene(), eventBtnContentTrans);
    // Named by type (one button per type), so a script can tap it by its path.
    object->SetName(std::string("EventBtn") + EventTypeName(type));
    EventBtn* button = object->GetComponent<EventBtn>();
    if (!button) button = object->AddComponent<EventBtn>();
    button->thisEventType = type;
    if (auto* image = object->GetComponent<engine::Image>()) image->sprite = SpriteOf(type);
    // Starting at the current pulse scale lets the new button join the others without a jump.
    object->transform->SetLocalScale({pulseScale_, pulseScale_, pulseScale_});
    eventBtnList.push_back(button);
    LayOutButtons();
}

void EventManager::LayOutButtons() {
    // The first button sits half its height below the anchor and each later one kButtonStep lower.
    // With a height of 100 and a step of 120, the first three are at -50, -170 and -290.
    for (size_t i = 0; i < eventBtnList.size(); ++i)
        if (auto* rect = eventBtnList[i]->gameObject->GetComponent<engine::UIRect>())
            rect->SetAnchoredPosition(
                {0, -rect->SizeDelta().y / 2 - kButtonStep * static_cast<float>(i)});
}

void EventManager::TakeOffer(EventBtn& button) {
    Click();
    const EventType type = button.thisEventType;
    ShowEventPanel(type);
    idleEventTypeList.push_back(type);
    // The button leaves the list before it is destroyed, because the pulse and the layout go
    // through every pointer in it. Laying out again afterwards closes the gap.
    eventBtnList.erase(std::remove(eventBtnList.begin(), eventBtnList.end(), &button),
                       eventBtnList.end());
    gameObject->GetScene()->Destroy(button.gameObject);
    LayOutButtons();
}

// Returns a reference to a member, so no string is copied here; a value outside the enum gets the
// coin sprite.
const std::string& EventManager::SpriteOf(EventType type) const {
    switch (type) {
        case EventType::Accelerate:
            return accelerateSprite;
        case EventType::Double:
            return doubleSprite;
        case EventType::GetCoin:
            break;
    }
    return getCoinSprite;
}

// ---- The panel ----

void EventManager::ShowEventPanel(EventType eventType) {
    curEventType = eventType;
    // The enum's value is the index into both text tables, so the order of the types and of the
    // table entries must agree.
    const int index = static_cast<int>(eventType);
    const DataManager* data = DataManager::Instance();
    std::string reward = data ? data->randomEvent[static_cast<size_t>(index)] : "";
    if (eventType == EventType::GetCoin) {
        // Fixed now, so the panel's text and the gold paid agree.
        GameManager* gm = GameManager::Instance();
        investorMoney = InvestorGift::Draw(gm ? gm->GoldCoinNum() : 0, random_);
        reward = TextFormat::Fill(reward, investorMoney);
    }
    if (eventImg) eventImg->sprite = SpriteOf(eventType);
    if (eventRewardText) eventRewardText->text = reward;
    if (eventRewardTitleText && data)
        eventRewardTitleText->text = data->eventTitle[static_cast<size_t>(index)];
    // Arms one reward for this opening. If another offer is tapped before this one is accepted,
    // curEventType is replaced and the reward starts the newer event.
    awaitingAccept_ = true;
    // A closing still under way would go on shrinking the window and then switch it off after it
    // has been opened again.
    windowClose_.Pause();
    if (UIManager* ui = UIManager::Instance()) {
        // The panel dims behind, and its accept button is armed for this opening.
        ui->OpenDialog(eventWindow ? eventWindow->transform : nullptr, windowOpen_);
    } else if (eventWindow) {
        eventWindow->SetActive(true);
        windowOpen_.Restart();
    }
}

void EventManager::EventCloseBtnOnclick() {
    Click();
    // A reward that arrives after the panel was closed finds this false and starts nothing.
    awaitingAccept_ = false;  // the event is gone
    HideEventPanel();
}

void EventManager::HideEventPanel() {
    // Both tweens write the window's scale, so the opening one must stop before the closing one
    // runs.
    windowOpen_.Pause();
    if (UIManager* ui = UIManager::Instance())
        ui->CloseDialog(windowClose_);
    else
        windowClose_.Restart();
}

void EventManager::EventTriggerBtnOnclick() {
    // The press only asks for the ad; the event starts when the reward comes back. Without an ad
    // gateway nothing happens and the panel stays open.
    if (AdMiddleware* gateway = AdMiddleware::_adMiddleware)
        gateway->ShowRewardAd(AdType::RandomEvent);
}

void EventManager::ReceiveAdReward(AdType type) {
    if (type == AdType::RandomEvent) EventTriggerBtnOnclickAd();
}

void EventManager::EventTriggerBtnOnclickAd() {
    // One event per opening of the panel: a second reward for the same panel pays nothing.
    if (!awaitingAccept_) return;
    // Cleared before the event starts, so the same opening can't pay twice.
    awaitingAccept_ = false;
    Click();
    switch (curEventType) {
        case EventType::GetCoin:
            GetCoinEvent();
            break;
        case EventType::Double:
            DoubleEventStart();
            break;
        case EventType::Accelerate:
            AccelerateEventStart();
            break;
    }
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(RandomEventAccepted{static_cast<int>(curEventType)});
}

// ---- The events ----

std::string EventManager::CountdownLabel(float seconds) {
    // Fractions are cut off and negative times count as 0: 125.9 gives "02:05" and 0.9 already
    // gives "00:00". From 100 minutes on, the first part simply grows wider.
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

// The tween keeps a reference to left, so it must outlive the countdown; both callers pass a
// member. Accepting an event that is already running starts its time afresh and does not add to
// it: with 20 of 60 seconds left, the countdown goes back to 60.
void EventManager::StartCountdown(Tween& countdown, float seconds, float& left,
                                  engine::GameObject* badge, engine::Text* label,
                                  void (EventManager::*end)()) {
    countdown.Kill();  // a running one stops without its end
    if (badge) badge->SetActive(true);
    if (label) {
        label->gameObject->SetActive(true);
        label->text = CountdownLabel(seconds);
    }
    left = seconds;
    // The value falls from seconds to 0 in just as many seconds, so with linear easing it is the
    // time left. Any other easing would make the label run unevenly.
    countdown = RealTime(engine::TweenManager::Global()
                             .Value(seconds, 0, seconds,
                                    [&left, label](float t) {
                                        left = t;
                                        if (label) label->text = CountdownLabel(t);
                                    })
                             .SetEase(engine::Ease::Linear)
                             .SetLink(gameObject->LifeToken())
                             .OnComplete([this, end] { (this->*end)(); }));
}

void EventManager::HideBadge(engine::GameObject* badge, engine::Text* label) {
    if (badge) badge->SetActive(false);
    if (label) label->gameObject->SetActive(false);
}

void EventManager::AccelerateEventStart() {
    Click();
    // When the event is already running the flag simply stays on, since the killed countdown never
    // reaches AccelerateEventEnd.
    isMagicHourglass = true;
    HideEventPanel();
    StartCountdown(accelerateCountdown_, kAccelerateSeconds, accelerateLeft_,
                   accelerateCountdownImg, accelerateCountdownText,
                   &EventManager::AccelerateEventEnd);
}

void EventManager::AccelerateEventEnd() {
    HideBadge(accelerateCountdownImg, accelerateCountdownText);
    isMagicHourglass = false;
    accelerateLeft_ = 0;
}

void EventManager::DoubleEventStart() {
    Click();
    isDouble = true;
    HideEventPanel();
    StartCountdown(doubleCountdown_, kDoubleSeconds, doubleLeft_, doubleCountdownImg,
                   doubleCountdownText, &EventManager::DoubleEventEnd);
}

// Runs when the countdown completes, so the badge, the flag and the time left all end together.
void EventManager::DoubleEventEnd() {
    HideBadge(doubleCountdownImg, doubleCountdownText);
    isDouble = false;
    doubleLeft_ = 0;
}

// Pays the amount drawn when the panel opened, with no countdown. The coin animation receives it
// when there is a UI; otherwise it goes straight onto the balance.
void EventManager::GetCoinEvent() {
    HideEventPanel();
    AudioManager::TryPlaySound("LotCoin");
    if (UIManager* ui = UIManager::Instance())
        ui->CoinMoveAnim({0, 0}, investorMoney);
    else if (GameManager* gm = GameManager::Instance())
        gm->AddGoldCoinNum(investorMoney);
}
