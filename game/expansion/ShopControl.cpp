/*
 * Restores a shop plot as shown from its slot in the save and, when the plot is shown, marks that
 * slot, saves and then announces the unlock; an id outside the list leaves it untouched.
 */
#include "game/expansion/ShopControl.h"

#include "game/core/Save.h"

void ShopControl::Awake() {
    Save* save = Save::instance;
    if (save && id >= 0 && static_cast<size_t>(id) < save->shop.size() && save->shop[id])
        states = BuildingStates::Show;
}

void ShopControl::Show() {
    BuildControl::Show();
    StoreUnlocked();
    if (Save::instance) Save::instance->SaveDate();
    AnnounceUnlock(PlotKind::Shop, id, id);
}

void ShopControl::StoreUnlocked() {
    BuildControl::StoreUnlocked();
    Save* save = Save::instance;
    if (save && id >= 0 && static_cast<size_t>(id) < save->shop.size()) save->shop[id] = true;
}
