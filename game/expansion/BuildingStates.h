#pragma once

#include <cstdint>
#include <string_view>

// How far a plot has come; stored as these integers in the saved plot arrays.
enum class BuildingStates : int32_t {
    NotShow = 0,   // not offered yet: nothing of the plot shows
    NeedGold = 1,  // offered: the price tag shows and the keeper can pay
    Show = 2,      // unlocked: what the plot stands for shows
};

constexpr std::string_view BuildingStatesName(BuildingStates state) {
    switch (state) {
        case BuildingStates::NeedGold:
            return "NeedGold";
        case BuildingStates::Show:
            return "Show";
        default:
            return "NotShow";
    }
}
