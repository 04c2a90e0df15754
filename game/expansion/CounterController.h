#pragma once

#include <cstdint>
#include <vector>

#include "game/expansion/BuildControl.h"

class ShopState;

// A plot that opens one treatment place: a bed in the Hospital, a bath pot in the Bathe shop.
// An unlocked counter is in its shop's counter list (ShopState::shopPosList), where arrivals and
// waiters find it. Its state lives in Save::counterOne (shopId 0) or counterTwo (shopId 1).
class CounterController : public BuildControl {
  public:
    int32_t shopId = 0;
    int32_t id = 0;  // slot in counterOne / counterTwo

    int ExecutionOrder() const override { return -99; }

    // The saved slots of this counter's shop, or null for a shop id without any.
    std::vector<int32_t>* Slots() const;
    // This counter's shop, or null for a shop id without one.
    ShopState* Shop() const;

  protected:
    // Restores the stored state; a counter already unlocked joins its shop's list here.
    void Awake() override;
    void Start() override { BuildControl::Start(); }
    void Show() override;
    void StoreUnlocked() override;
};
