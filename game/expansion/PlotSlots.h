#pragma once

#include <cstdint>
#include <vector>

#include "game/expansion/BuildingStates.h"

// Reading and writing one plot's entry in a saved state array (1 offered, 2 unlocked, anything
// else: nothing stored).
namespace PlotSlots {

// The entry, or null when the array is absent or too short.
inline int32_t* At(std::vector<int32_t>* slots, int32_t index) {
    if (!slots || index < 0 || static_cast<size_t>(index) >= slots->size()) return nullptr;
    return &(*slots)[index];
}

// The stored state, when the entry holds one.
inline bool Read(std::vector<int32_t>* slots, int32_t index, BuildingStates& state) {
    int32_t* slot = At(slots, index);
    if (!slot || (*slot != 1 && *slot != 2)) return false;
    state = static_cast<BuildingStates>(*slot);
    return true;
}

// Stores an offer: at least 1, and never below what is stored or what the plot already shows,
// so a stored 2 is never overwritten with 1.
inline void Raise(std::vector<int32_t>* slots, int32_t index, BuildingStates current) {
    int32_t* slot = At(slots, index);
    if (!slot) return;
    int32_t target = current == BuildingStates::Show ? 2 : 1;
    if (*slot == 2) return;
    *slot = target;
}

}  // namespace PlotSlots
