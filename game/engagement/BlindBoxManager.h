#pragma once

#include <cstdint>

#include "engine/tween/Tween.h"
#include "game/ads/AdRewards.h"
#include "game/core/Singleton.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class BlindBoxControl;

// What a blind box visit does between its dialogs: the offer (the price, white when the
// balance covers it and red otherwise), paying and opening, the draw of the prize around the
// price, taking it, and opening once more for a rewarded ad (free, and not counted again for
// the daily mission). The view and the keeper's freeze are CameraManager's.
class BlindBoxManager : public Singleton<BlindBoxManager>, public AdRewards::Receiver {
  public:
    // The box whose free re-opening waits for its ad.
    engine::Transform* chooseBlindBox = nullptr;
    // The animator of the box being opened.
    engine::Animator* box = nullptr;

    // The opened box closes, and opens again this long after the re-draw's ad paid (s).
    static constexpr float kReopenDelay = 0.6f;
    // The open button's price: white when the balance covers it, red when not.
    static constexpr uint32_t kAffordableHex = 0xFFFFFF, kUnaffordableHex = 0xFF4A3D;

    // Fill the dialogs for `blindBox` (UIManager calls them as it shows them).
    void InitBlindBoxDialogData(engine::Transform* blindBox, engine::Transform* blindBoxDialog);
    void InitBlindBoxResultDialogData(engine::Transform* blindBox,
                                      engine::Transform* blindBoxResultDialog);

    // The dialogs' buttons: the offer's "Yes", the result's "NoThanks" and "Yes".
    void PressOpen();
    void PressTakePrize();
    void PressDrawAgain();

    // The re-draw's ad was watched: the box opens again for a new prize.
    void RestartBlindBoxCallback();
    void RestartBlindBoxAd() { RestartBlindBoxCallback(); }
    void ReceiveAdReward(AdType type) override;

    // A prize for a box of price `cost`: a whole number from cost - cost/2 (included) to
    // cost + cost/2 (excluded); the lower bound when the two meet.
    static int32_t DrawPrize(int32_t cost);

    // For the snapshot: the box of the open offer (null when none), the prize on the result
    // dialog (or the last one drawn) and how many prizes this run drew.
    engine::Transform* OfferBox() const { return offerBox_; }
    bool HasPrize() const { return hasPrize_; }
    int32_t LastPrize() const { return lastPrize_; }
    int Draws() const { return draws_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OpenBlindBox(engine::Transform* blindBox);
    void Open();
    void ReceiveBlindBoxReward(engine::Transform* blindBox, int32_t result);
    void RestartBlindBox(engine::Transform* blindBox);
    int32_t RandomBlindBoxResult(const BlindBoxControl& bbc);
    static BlindBoxControl* ControlOf(engine::Transform* blindBox);

    engine::Transform* offerBox_ = nullptr;    // the offer dialog's box
    engine::Transform* openingBox_ = nullptr;  // the box whose animation plays
    engine::Transform* resultBox_ = nullptr;   // the result dialog's box
    engine::Transform* offerDialog_ = nullptr;
    int32_t prize_ = 0;          // the result dialog's prize
    bool prizeWaiting_ = false;  // the result dialog's prize is still to be taken
    bool hasPrize_ = false;
    int32_t lastPrize_ = 0;
    int draws_ = 0;
    engine::Tween reopen_;
};
