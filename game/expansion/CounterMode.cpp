#include "game/expansion/CounterMode.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/expansion/CounterController.h"

// The customers land on their own branch; until then a new counter's customer is spawned and
// placed but not started.
#if __has_include("game/customers/Customer.h")
#include "game/customers/Customer.h"
#define COUNTER_MODE_STARTS_CUSTOMERS 1
#endif

namespace {

// Counter customers of the Hospital start at its first two spawn points, by its door.
constexpr int kHospitalCounterSpawns = 2;

void StartCustomer(engine::Transform* spawned) {
#ifdef COUNTER_MODE_STARTS_CUSTOMERS
    if (Customer* customer = spawned->gameObject->GetComponent<Customer>()) customer->G();
#else
    (void)spawned;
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

    GameManager* gm = GameManager::Instance();
    const std::vector<engine::Transform*>& points = counter->shopId == 0 ? gm->posOne : gm->posTwo;
    if (gm->animal.empty() || points.empty()) {
        std::fprintf(stderr, "counter %s: no customer template or spawn point to send from\n",
                     parent->Path().c_str());
        return;
    }
    const engine::Template* animal =
        gm->animal[engine::Random::Range(0, static_cast<int>(gm->animal.size()))];
    int spawnCount = static_cast<int>(points.size());
    if (counter->shopId == 0) spawnCount = std::min(spawnCount, kHospitalCounterSpawns);
    engine::Transform* point = points[engine::Random::Range(0, spawnCount)];
    if (!animal || !point) return;
    std::string pool = animal->Name() + (counter->shopId == 0 ? "1" : "2");
    StartCustomer(ObjectPool::Instance().Spawn(pool, animal, engine::Vector3::Zero(), point));
}
