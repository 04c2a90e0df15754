/*
 * Finds a shop through the GameManager and keeps two duplicate-free pointer lists for it, the open
 * counters and the customer queue, each searched linearly and kept in insertion order.
 */
#include "game/core/ShopState.h"

#include <algorithm>

#include "game/core/GameManager.h"

ShopState::ShopState(int id, ShopType shopType) : id_(id), shopType_(shopType) {}

ShopState* ShopState::Of(int shopId) {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->ShopOf(shopId) : nullptr;
}

engine::Transform* ShopState::PickPoint(CommodityType type) const {
    // A commodity value of 3 reads entry 2. A value of 0 gives -1 and returns null, as does
    // anything past the last entry.
    int need = static_cast<int>(type) - 1;
    return need >= 0 && need < static_cast<int>(commodityPos.size()) ? commodityPos[need] : nullptr;
}

bool ShopState::HasCounter(const engine::GameObject* counter) const {
    return std::find(shopPosList.begin(), shopPosList.end(), counter) != shopPosList.end();
}

bool ShopState::RegisterCounter(engine::GameObject* counter) {
    if (!counter || HasCounter(counter)) return false;
    shopPosList.push_back(counter);
    return true;
}

void ShopState::Enqueue(engine::GameObject* queued) {
    if (std::find(customer.begin(), customer.end(), queued) == customer.end())
        customer.push_back(queued);
}

void ShopState::Dequeue(engine::GameObject* queued) {
    customer.erase(std::remove(customer.begin(), customer.end(), queued), customer.end());
}
