/*
 * Keeps each shop's coin count and gold in Save as coins are dropped and collected. Every call
 * finds its two entries through SlotOf, so an id outside the arrays reads as an empty pile and
 * changes no entry. Dropped and Collected report the change to SaveWriter.
 */
#include "game/customers/TableMoney.h"

#include <algorithm>
#include <limits>

#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/core/SaveWriter.h"

namespace {

// The table's two entries in Save, or null for a shop id the arrays do not cover.
struct Slot {
    int32_t* coins = nullptr;
    int32_t* gold = nullptr;
};

Slot SlotOf(int shopId) {
    Save* save = Save::instance;
    if (!save || shopId < 0) return {};
    auto at = static_cast<size_t>(shopId);
    if (at >= save->tableCoins.size() || at >= save->tableGold.size()) return {};
    return {&save->tableCoins[at], &save->tableGold[at]};
}

// Never below 0, never past the 32-bit limit.
int32_t Plus(int32_t value, int64_t change) {
    // Adds in 64 bits so the sum cannot wrap before the clamp: 2147483647 + 5 stays 2147483647, 0
    // - 1 stays 0.
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{value} + change, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

TableMoney::Pile TableMoney::Held(int shopId) {
    Slot slot = SlotOf(shopId);
    return slot.coins ? Pile{*slot.coins, *slot.gold} : Pile{};
}

void TableMoney::Dropped(int shopId, int32_t coins, int32_t gold) {
    Slot slot = SlotOf(shopId);
    if (!slot.coins) return;
    *slot.coins = Plus(*slot.coins, coins);
    *slot.gold = Plus(*slot.gold, gold);
    SaveWriter::Changed(SaveWriter::Tables);
}

void TableMoney::Collected(int shopId, int32_t gold) {
    SaveWriter::Change change;
    // Credited before the slot check, so a coin without a valid shop still pays the keeper.
    if (GameManager* gm = GameManager::Instance()) gm->AddGoldCoinNum(gold);
    Slot slot = SlotOf(shopId);
    if (!slot.coins) return;
    *slot.coins = Plus(*slot.coins, -1);
    *slot.gold = Plus(*slot.gold, -int64_t{gold});
    SaveWriter::Changed(SaveWriter::Tables);
}

// Does not call SaveWriter::Changed: the new pair is reported with the next drop or collection.
void TableMoney::Replace(int shopId, Pile pile) {
    Slot slot = SlotOf(shopId);
    if (!slot.coins) return;
    *slot.coins = pile.coins;
    *slot.gold = pile.gold;
}
