#pragma once

#include "engine/math/Vector3.h"
#include "game/customers/TableMoney.h"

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

    // Coins on a table are laid out again at the start, never more than this many: a larger
    // stored count (only a damaged store holds one) is laid out as this many coins worth the
    // same gold.
    static constexpr int32_t kMostCoinsLaidOut = 10000;
    // Lays the coins a table held when the game last closed onto its piles, as they lay: slot
    // by slot, then layer by layer, their gold shared out among them. Returns what it laid out:
    // `held` itself unless that could not be coins (no gold, fewer gold than coins, too many).
    static TableMoney::Pile LayOut(TableMoney::Pile held, engine::Transform* moneyNode,
                                   engine::Transform* slotNode);
};
