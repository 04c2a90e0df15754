#include "game/expansion/CounterMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/ShopState.h"
#include "game/customers/Shop.h"
#include "game/expansion/CounterController.h"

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
    ShopState* shop = counter->Shop();
    // A counter restored as unlocked registered itself when it was created.
    if (!shop || !shop->RegisterCounter(counter->gameObject)) return;
    // The shop's customer source sends the new counter's first customer.
    Shop::CreateCounterCustomer(counter->shopId);
}
