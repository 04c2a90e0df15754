#pragma once

// Save-store keys.
struct Key {
    // The gold balance.
    static constexpr const char* GoldCoinNum = "GoldCoinNum";
};
