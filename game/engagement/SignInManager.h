#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/UtcTime.h"
#include "game/ads/AdRewards.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

// The daily sign-in. When the game starts on a UTC day without a claim, the sign-in panel
// opens (at once on the very first start, half a second after the start on a later day). The
// player turns one of its face-down cards, which shows 20 to 199 coins, then takes them with
// "Receive" or watches an ad for twice as many with "Double". A claim stores its UTC time in
// "signInTime"; the next start on the same UTC day leaves the panel closed. At most one claim
// per run of the game.
//
// "Receive" and "Double" can be used only once a card has been turned and shown (a claim before
// would pay nothing and use up the day): they sit in `content`, whose group is interactable
// only from then until the claim.
class SignInManager : public engine::Component, public AdRewards::Receiver {
  public:
    static inline SignInManager* instance = nullptr;

    // Scene data.
    engine::Transform* content = nullptr;  // holds "Double" and "Receive"
    std::string cardUnknown;               // the face a card shows once turned
    int32_t rewardNum = 0;                 // the coins of the turned card
    bool isReceiveReward = false;          // claimed in this run
    bool isTurn = false;                   // a card may be turned now
    // The cards: each a button with an image and a hidden child "GameObject" holding the label
    // "CoinText".
    std::vector<engine::GameObject*> signBtn;

    // False: the day check starts the missions' day but leaves the panel closed (the driver's
    // --no-sign-in, for scripts and tests about other things).
    static inline bool openAtStart = true;

    static constexpr int kMinReward = 20;
    static constexpr int kMaxReward = 199;
    static constexpr float kNewDayDelay = 0.5f;
    static constexpr float kButtonSeconds = 0.3f;
    static constexpr float kTurnSeconds = 0.35f;

    // Runs after every other component's set-up, so the HUD's dialog tweens exist.
    int ExecutionOrder() const override { return 1; }

    // Whether two moments fall on the same UTC calendar date.
    static bool IsOneDay(engine::UtcSeconds t1, engine::UtcSeconds t2);

    void OpenDetail();
    // "Receive": takes the card's coins, once.
    void ReceiveReward();
    // "Double" was pressed: its ad button asks for the ad; this plays the click and makes the
    // sign-in the one the ad pays.
    void ReceiveRewardDouble();
    // The "Double" ad was watched: takes twice the card's coins, once.
    void ReceiveRewardDoubleAd();
    void CloseDetail();

    void ReceiveAdReward(AdType type) override;

    // The card turned in this run, or null.
    engine::GameObject* TurnedCard() const { return turned_; }
    // "Receive" and "Double" may be pressed (as far as the sign-in is concerned).
    bool ButtonsUsable() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void DayCheck();
    engine::Routine OpenLater();
    void TurnCard(engine::GameObject* card);
    void ShowButtons();
    void HideButtons();
    void Claim(int64_t amount);
    engine::Transform* ContentChild(const char* name) const;
    // "Double" and "Receive" (null where missing).
    std::array<engine::Transform*, 2> Buttons() const;
    engine::CanvasGroup* Group() const;

    engine::GameObject* turned_ = nullptr;
    bool cardShown_ = false;  // the turned card's coins are on screen
};
