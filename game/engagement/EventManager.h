#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RandomSequence.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdRewards.h"
#include "game/engagement/EventType.h"
#include "game/engagement/RunningEvents.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
class Transform;
}  // namespace engine
class EventBtn;

// The random events: every 15 to 30 s an event is offered as a pulsing button on the HUD (at
// most three at a time, one per type); tapping one opens the event panel, and watching a
// rewarded ad there starts it: 30 s of faster walking, 60 s of doubled coins, or the
// investor's gift of gold. Everything here runs on real time, so a stopped game clock does not
// stop the offers, the panel or the countdowns. Nothing is stored: a restart starts afresh.
class EventManager : public engine::Component,
                     public RunningEvents::Source,
                     public AdRewards::Receiver {
  public:
    static inline EventManager* instance = nullptr;

    // Scene data.
    engine::GameObject* eventWindow = nullptr;
    engine::Image* eventImg = nullptr;
    engine::Text* eventRewardText = nullptr;
    engine::Text* eventRewardTitleText = nullptr;
    std::string accelerateSprite, doubleSprite, getCoinSprite;
    engine::Transform* eventBtnContentTrans = nullptr;
    const engine::Template* eventBtnPrefab = nullptr;  // an image, a button and an EventBtn
    engine::GameObject* accelerateCountdownImg = nullptr;
    engine::Text* accelerateCountdownText = nullptr;
    engine::GameObject* doubleCountdownImg = nullptr;
    engine::Text* doubleCountdownText = nullptr;

    // State.
    std::vector<EventBtn*> eventBtnList;  // on screen, in order of creation
    EventType curEventType = EventType::GetCoin;
    bool isMagicHourglass = false;  // the speed-up runs
    bool isDouble = false;          // double income runs
    int32_t investorMoney = 0;      // the gift shown on the panel
    std::vector<EventType> idleEventTypeList{EventType::Accelerate, EventType::Double,
                                             EventType::GetCoin};

    static constexpr float kMinOfferDelay = 15, kMaxOfferDelay = 30;
    static constexpr int kMaxButtons = 3;
    static constexpr float kGetCoinFirst = 0.7f;
    static constexpr float kAccelerateSeconds = 30, kDoubleSeconds = 60;
    // Buttons stand in a column, this far apart (UI units).
    static constexpr float kButtonStep = 190;

    // The offer chain: waits 15 to 30 s, offers an event, and so on for the scene's life.
    void CreateEventRandom();
    // Offers one event as a button, unless three are on screen.
    void CreateEvent();
    // The type the next offer gets: GetCoin first with probability 0.7, else any idle type.
    EventType ChooseType();
    // A tapped button: opens the panel for its type, which is idle again, and the button goes.
    void TakeOffer(EventBtn& button);

    void ShowEventPanel(EventType eventType);
    void EventCloseBtnOnclick();  // declining
    void HideEventPanel();
    // Asks for the rewarded ad that pays the event (the accept button does this itself).
    void EventTriggerBtnOnclick();
    // The ad was watched: starts the event on the panel, once per opening of the panel.
    void EventTriggerBtnOnclickAd();
    void AccelerateEventStart();
    void AccelerateEventEnd();
    void DoubleEventStart();
    void DoubleEventEnd();
    void GetCoinEvent();

    // "mm:ss" of a countdown at `seconds`.
    static std::string CountdownLabel(float seconds);
    // Seconds left of a running countdown (0 when it does not run).
    float SpeedUpLeft() const { return isMagicHourglass ? accelerateLeft_ : 0; }
    float DoubleIncomeLeft() const { return isDouble ? doubleLeft_ : 0; }
    // Seconds until the chain's next offer.
    float NextOfferIn() const;
    // Whether the panel waits for an accepting ad (it was opened and not yet paid or declined).
    bool AwaitingAccept() const { return awaitingAccept_; }

    // RunningEvents::Source
    bool SpeedUp() const override { return isMagicHourglass; }
    bool DoubleIncome() const override { return isDouble; }
    // AdRewards::Receiver
    void ReceiveAdReward(AdType type) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    const std::string& SpriteOf(EventType type) const;
    void LayOutButtons();
    void StartCountdown(engine::Tween& countdown, float seconds, float& left,
                        engine::GameObject* badge, engine::Text* label,
                        void (EventManager::*end)());
    static void HideBadge(engine::GameObject* badge, engine::Text* label);

    // The events draw from a sequence of their own (seeded from the game's seed), so the
    // offers that come by the clock do not shift the draws of customers and coins.
    engine::RandomSequence random_{0};
    engine::Tween pulse_;
    engine::Tween offerTimer_;
    engine::Tween windowOpen_, windowClose_;
    engine::Tween accelerateCountdown_, doubleCountdown_;
    float accelerateLeft_ = 0, doubleLeft_ = 0;
    float pulseScale_ = 1;
    bool awaitingAccept_ = false;
};
