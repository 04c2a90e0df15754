/*
 * Restores a counter plot from the saved slot picked by shopId and id, and writes that slot back
 * on unlock.
 */
#include "game/expansion/CounterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/expansion/PlotSlots.h"

std::vector<int32_t>* CounterController::Slots() const {
    Save* save = Save::instance;
    if (!save) return nullptr;
    if (shopId == 0) return &save->counterOne;
    if (shopId == 1) return &save->counterTwo;
    return nullptr;
}

std::vector<engine::GameObject*>* CounterController::CounterList() const {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    if (shopId == 0) return &gm->shopOnePosList;
    if (shopId == 1) return &gm->shopTwoPosList;
    return nullptr;
}

void CounterController::Awake() {
    PlotSlots::Read(Slots(), id, states);
    // A counter bought during play is added later by CounterMode. Both places search the list
    // first, so the object is not entered twice.
    if (states != BuildingStates::Show) return;
    auto* list = CounterList();
    if (list && std::find(list->begin(), list->end(), gameObject) == list->end())
        list->push_back(gameObject);
}

void CounterController::Show() {
    BuildControl::Show();
    // With a price already at 0, Show runs without a payment step, so the slot is written here
    // too.
    StoreUnlocked();
    if (Save::instance) Save::instance->SaveDate();
    CountUnlock();
}

void CounterController::StoreUnlocked() {
    BuildControl::StoreUnlocked();
    if (int32_t* slot = PlotSlots::At(Slots(), id)) *slot = 2;
}
