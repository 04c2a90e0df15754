/*
 * Restores an area plot from its saved slot and, when it unlocks, passes the offer on to the
 * neighbouring areas and the counters inside it. Each plot has a live state and a saved slot, and
 * the two are changed in separate steps: ShowNextArea touches live states only, while StoreOffers
 * copies live states into the slots.
 */
#include "game/expansion/AreaControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Save.h"
#include "game/expansion/CounterController.h"
#include "game/expansion/PlotSlots.h"

void AreaControl::Awake() {
    PlotSlots::Read(AreaSlots(), id, states);
    if (states != BuildingStates::Show) return;
    // A save from before this area held all of its counters: those it never offered are offered
    // now, as its unlock would have, instead of staying out of reach for good.
    bool offered = false;
    for (CounterController* counter : counters) {
        int32_t* slot = counter ? PlotSlots::At(CounterSlots(), counter->id) : nullptr;
        // A slot that was found proves Save::instance exists, so it is used unchecked here. Slots
        // holding 1 or 2 are already offered or unlocked and stay as they are.
        if (!slot || *slot == 1 || *slot == 2 ||
            !Save::instance->CounterAddedSince(static_cast<int>(shopType), counter->id))
            continue;
        *slot = 1;
        // The counter's Awake runs earlier (order -99 against 0) and has read the old slot, so its
        // live state has to be raised along with the slot.
        if (counter->states == BuildingStates::NotShow) counter->states = BuildingStates::NeedGold;
        offered = true;
    }
    if (offered && Save::instance) Save::instance->SaveDate();
}

std::vector<int32_t>* AreaControl::AreaSlots() const {
    return Save::instance ? Save::instance->AreaSlots(static_cast<int>(shopType)) : nullptr;
}

std::vector<int32_t>* AreaControl::CounterSlots() const {
    return Save::instance ? Save::instance->CounterSlots(static_cast<int>(shopType)) : nullptr;
}

void AreaControl::Show() {
    BuildControl::Show();
    if (int32_t* slot = PlotSlots::At(AreaSlots(), id)) *slot = 2;
    if (Save::instance) Save::instance->SaveDate();
    // Must come before ShowCounters, whose StoreOffers reads the next area's live state; the other
    // way round it would still find NotShow there.
    ShowNextArea();
    ShowCounters();
    AnnounceUnlock(PlotKind::Area, static_cast<int>(shopType), id);
}

void AreaControl::ShowNextArea() {
    // Only the current state: the next area's offer is stored with the counters below.
    for (engine::Transform* node : nextAreas) {
        AreaControl* area = node ? node->gameObject->GetComponent<AreaControl>() : nullptr;
        // An area already offered or unlocked through another neighbour keeps its state.
        if (!area || area->states != BuildingStates::NotShow) continue;
        area->states = BuildingStates::NeedGold;
        area->InitStates(true);
    }
}

void AreaControl::ShowCounters() {
    for (CounterController* counter : counters) {
        if (!counter) continue;
        // An offer only raises a plot that was not offered yet.
        bool raised = counter->states == BuildingStates::NotShow;
        // The test is taken before the state changes, so the price tag pops only for a counter
        // offered just now.
        if (raised) counter->states = BuildingStates::NeedGold;
        StoreOffers(counter);
        if (Save::instance) Save::instance->SaveDate();
        if (raised) counter->InitStates(true);
    }
}

void AreaControl::StoreOffers(CounterController* counter) {
    PlotSlots::Raise(CounterSlots(), counter->id, counter->states);
    if (int32_t* slot = PlotSlots::At(AreaSlots(), id)) *slot = 2;
    // Area ids follow one another: unlocking area 2 raises slot 3, and area 4 has no successor to
    // raise.
    if (id != kLastAreaId) PlotSlots::Raise(AreaSlots(), id + 1, NextAreaState());
}

BuildingStates AreaControl::NextAreaState() const {
    for (engine::Transform* node : nextAreas) {
        AreaControl* area = node ? node->gameObject->GetComponent<AreaControl>() : nullptr;
        // Neighbours can include areas other than the successor, so both the shop and the id must
        // match.
        if (area && area->shopType == shopType && area->id == id + 1) return area->states;
    }
    return BuildingStates::NotShow;
}

void AreaControl::StoreUnlocked() {
    BuildControl::StoreUnlocked();
    if (int32_t* slot = PlotSlots::At(AreaSlots(), id)) *slot = 2;
    for (CounterController* counter : counters)
        if (counter) StoreOffers(counter);
}
