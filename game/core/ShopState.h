#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/CommodityType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Wait;

// Everything the game keeps for one shop: where its customers appear, queue and sit, which of
// its counters are open, its till and money table, its stations' pick points and its waiters.
// Shop id 0 is the Hospital, 1 the Bathe shop; GameManager holds one of each (ShopState::Of).
class ShopState {
  public:
    ShopState(int id, ShopType shopType);

    // The shop of `shopId` in the scene's GameManager; null for an unknown id or no manager.
    static ShopState* Of(int shopId);
    static ShopState* Of(ShopType shopType) { return Of(static_cast<int>(shopType)); }

    int Id() const { return id_; }
    ShopType GetShopType() const { return shopType_; }
    // The value of one coin a served customer of this shop drops (doubled while double income
    // runs).
    int UnitPrice() const { return shopType_ == ShopType::Hospital ? 3 : 5; }
    // How many of the first spawn points a new counter's first customer may start at; 0 means
    // any of them. The Hospital's come in by the two nearest its door.
    int CounterSpawnChoices() const { return shopType_ == ShopType::Hospital ? 2 : 0; }
    // Appended to an animal's name to name this shop's pool of it: "Cat1", "Cat2".
    const char* PoolSuffix() const { return id_ == 0 ? "1" : "2"; }

    // Scene data, set when the scene is built.
    std::vector<engine::Transform*> pos;             // spawn points of new customers
    std::vector<Wait*> customerPos;                  // waiting spots; the last is the overflow
    std::vector<engine::Transform*> customerSitPos;  // the seat of each waiting spot
    engine::Transform* till = nullptr;               // where a served customer pays
    engine::Transform* moneyContent = nullptr;       // the money node: coins lying on the table
    engine::Transform* contentMoney = nullptr;       // the slot node: its children mark the piles
    // The spot at each station of this shop where a waiter takes a commodity, by need index
    // (CommodityType minus 1); the other shop's entries stay null. The station is its parent.
    std::array<engine::Transform*, 4> commodityPos{};
    std::vector<engine::GameObject*> waiter;  // the waiter object of each hire slot
    std::vector<int32_t> waiterPrice;         // the hire price of each slot

    // Filled while the game runs.
    std::vector<engine::GameObject*> shopPosList;  // unlocked counters, in registration order
    std::vector<engine::GameObject*> customer;     // queued customers not yet served

    // The pick point for a commodity of this shop, or null.
    engine::Transform* PickPoint(CommodityType type) const;
    // Adds a counter to shopPosList unless it is already there; true when it was added.
    bool RegisterCounter(engine::GameObject* counter);
    bool HasCounter(const engine::GameObject* counter) const;
    // The queue: a customer joins once and leaves when served.
    void Enqueue(engine::GameObject* queued);
    void Dequeue(engine::GameObject* queued);

  private:
    int id_;
    ShopType shopType_;
};
