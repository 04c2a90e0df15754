#include "game/expansion/CounterMode.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/expansion/CounterController.h"

// The shop's customer source sends a new counter's first customer. Until the customers land
// (their own branch), the counter sends it the same way itself: a random animal from the shop's
// pool at a random spawn point, the Hospital's only at its first two.
#if __has_include("game/customers/Shop.h")
#include "game/customers/Shop.h"
#define COUNTER_MODE_HAS_SHOP 1
#else
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#endif

namespace {

void SendFirstCustomer(int shopId) {
#ifdef COUNTER_MODE_HAS_SHOP
    Shop::CreateCounterCustomer(shopId);
#else
    GameManager* gm = GameManager::Instance();
    if (!gm || (shopId != 0 && shopId != 1)) return;
    const std::vector<engine::Transform*>& points = shopId == 0 ? gm->posOne : gm->posTwo;
    if (gm->animal.empty() || points.empty()) return;
    const engine::Template* animal =
        gm->animal[engine::Random::Range(0, static_cast<int>(gm->animal.size()))];
    int count = static_cast<int>(points.size());
    if (shopId == 0) count = std::min(count, 2);
    engine::Transform* point = points[engine::Random::Range(0, count)];
    if (animal && point)
        ObjectPool::Instance().Spawn(animal->Name() + (shopId == 0 ? "1" : "2"), animal, {}, point);
#endif
}

}  // namespace

void CounterMode::OnEnable() {
    StartRoutine(AddLater());
}

engine::Routine CounterMode::AddLater() {
    co_await engine::WaitForSeconds{kFirstCustomerDelay};
    Add();
}

void CounterMode::Add() {
    engine::Transform* parent = transform->Parent();
    auto* counter = parent ? parent->gameObject->GetComponent<CounterController>() : nullptr;
    if (!counter || counter->states != BuildingStates::Show) return;
    std::vector<engine::GameObject*>* list = counter->CounterList();
    if (!list) return;
    // A counter restored as unlocked registered itself when it was created.
    if (std::find(list->begin(), list->end(), counter->gameObject) != list->end()) return;
    list->push_back(counter->gameObject);
    SendFirstCustomer(counter->shopId);
}
