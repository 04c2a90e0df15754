#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// A served customer's payment: coins thrown from the money node onto the money table's slots,
// piling up slot by slot, then layer by layer.
class MoneyDrop {
  public:
    static constexpr float kLayerHeight = 0.22f;
    static constexpr float kBaseLift = 0.05f;
    static constexpr float kArcHeight = 6;
    static constexpr float kFlightSeconds = 0.55f;
    static constexpr float kLandedScale = 0.5f;

    // Drops the customer's coins (Config::CustomerDropMoneyNum), each worth `unitPrice`, doubled
    // while the double-income event runs. `moneyNode` holds the coins lying on the table;
    // `slotNode`'s children mark the slots.
    static void Drop(int unitPrice, engine::Transform* moneyNode, engine::Transform* slotNode);

    // Where coin number `n` on the table lands, for `slotNode`'s children as slots.
    static engine::Vector3 PileSpot(int n, const engine::Transform* slotNode);
};
