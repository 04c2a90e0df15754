#pragma once

#include <cstdint>

// The gold each money table holds: its coins lying there and those flying from it to the
// keeper, until each coin reaches the keeper and its value joins the balance. It lives in Save
// (by shop id) and is stored in the same write as every drop and every collected coin, so
// neither a quit nor a failed write loses a coin's value.
class TableMoney {
  public:
    struct Pile {
        int32_t coins = 0;
        int32_t gold = 0;
        bool operator==(const Pile&) const = default;
    };

    // What the table of shop `shopId` holds.
    static Pile Held(int shopId);
    // A payment landed on the table: `coins` coins worth `gold` in all.
    static void Dropped(int shopId, int32_t coins, int32_t gold);
    // A coin worth `gold` reached the keeper: its value leaves the table for the balance, both
    // in one write.
    static void Collected(int shopId, int32_t gold);
    // What the table holds once its coins are laid out again at the start; written with the
    // next change.
    static void Replace(int shopId, Pile pile);
};
