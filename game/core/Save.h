#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SaveStore;
}

// The clinic's progress arrays: which shops, areas and counters are unlocked or offered, what
// each plot still costs, which waiters are hired; and the gold on the money tables. The scene
// sets their contents; the stored arrays replace them when the scene is created. SaveWriter
// writes them.
class Save : public engine::Component {
  public:
    static inline Save* instance = nullptr;

    std::vector<bool> shop;
    std::vector<int32_t> shopPrice;
    std::vector<int32_t> areaOne;
    std::vector<int32_t> areaTwo;
    std::vector<int32_t> counterOne;
    std::vector<int32_t> counterTwo;
    std::vector<bool> waiterOne;
    std::vector<bool> waiterTwo;
    // By shop id: the coins each money table holds (lying on it, or flying from it to the
    // keeper) and their gold, until each coin reaches the keeper (TableMoney).
    std::vector<int32_t> tableCoins = std::vector<int32_t>(2, 0);
    std::vector<int32_t> tableGold = std::vector<int32_t>(2, 0);

    int ExecutionOrder() const override { return -101; }

    // Stores all eight arrays, as one write (with whatever else the current change touched).
    void SaveDate();
    // Writes the eight arrays, or the tables' coins and gold, into the store's open batch.
    void StoreArrays(engine::SaveStore& store) const;
    void StoreTables(engine::SaveStore& store) const;

    // A shop's own arrays by shop id (0: areaOne, counterOne, waiterOne; 1: the Two arrays), or
    // null for an id no shop has.
    std::vector<int32_t>* AreaSlots(int shopId);
    std::vector<int32_t>* CounterSlots(int shopId);
    std::vector<bool>* WaiterSlots(int shopId);
    // Whether the loaded save was written before the layout had this counter: its stored array
    // ended before the counter's entry. Such a counter in an unlocked area was never offered.
    bool CounterAddedSince(int shopId, int32_t id) const;

  protected:
    void Awake() override;
    // Writes again, once a frame, what the store failed to take (SaveWriter::Retry).
    void Update() override;
    void OnDestroy() override;

  private:
    // By shop id: how many counter entries the store held, when fewer than the layout has.
    size_t countersStored_[2] = {SIZE_MAX, SIZE_MAX};
};
