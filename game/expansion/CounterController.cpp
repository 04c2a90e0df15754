/*
 * Ties a counter plot to its saved slot and its shop. Awake registers only a counter restored as
 * unlocked; one unlocked during play is registered later by CounterMode.
 */
#include "game/expansion/CounterController.h"

#include "engine/core/GameObject.h"
#include "game/core/Save.h"
#include "game/core/ShopState.h"
#include "game/expansion/PlotSlots.h"

std::vector<int32_t>* CounterController::Slots() const {
    return Save::instance ? Save::instance->CounterSlots(shopId) : nullptr;
}

ShopState* CounterController::Shop() const {
    return ShopState::Of(shopId);
}

void CounterController::Awake() {
    PlotSlots::Read(Slots(), id, states);
    if (states != BuildingStates::Show) return;
    if (ShopState* shop = Shop()) shop->RegisterCounter(gameObject);
}

void CounterController::Show() {
    BuildControl::Show();
    // Needed here as well as in the last payment step, because a plot with nothing left to pay
    // unlocks without any step.
    StoreUnlocked();
    if (Save::instance) Save::instance->SaveDate();
    AnnounceUnlock(PlotKind::Counter, shopId, id);
}

void CounterController::StoreUnlocked() {
    BuildControl::StoreUnlocked();
    if (int32_t* slot = PlotSlots::At(Slots(), id)) *slot = 2;
}
