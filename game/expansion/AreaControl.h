#pragma once

#include <cstdint>
#include <vector>

#include "game/core/CommodityType.h"
#include "game/expansion/BuildControl.h"

class CounterController;

// A plot that opens part of a shop's floor. Unlocking it offers its neighbouring areas and the
// counters that stand in it. Its state lives in Save::areaOne (Hospital) or areaTwo (Bathe).
class AreaControl : public BuildControl {
  public:
    static constexpr int kLastAreaId = 4;

    std::vector<engine::Transform*> nextAreas;  // each carries an AreaControl
    std::vector<CounterController*> counters;   // the counters standing in this area
    ShopType shopType = ShopType::Hospital;
    int32_t id = 0;  // slot in areaOne / areaTwo

    int ExecutionOrder() const override { return 0; }

  protected:
    // Restores the stored state before the set-up step shows it, and offers the counters an
    // unlocked area has never offered (a save from before they were added).
    void Awake() override;
    void Show() override;
    void StoreUnlocked() override;

  private:
    void ShowNextArea();
    void ShowCounters();
    std::vector<int32_t>* AreaSlots() const;
    std::vector<int32_t>* CounterSlots() const;
    // The stored offers this unlock makes: each counter's slot and the next area's slot.
    void StoreOffers(CounterController* counter);
    BuildingStates NextAreaState() const;
};
