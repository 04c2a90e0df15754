#pragma once

// Every key the game stores, by store. Stored games and settings depend on these names: they
// never change.
struct Key {
    // ---- The save store ----

    // The gold balance.
    static constexpr const char* GoldCoinNum = "GoldCoinNum";
    // Save's progress arrays.
    static constexpr const char* Shop = "Shop";
    static constexpr const char* ShopPrice = "ShopPrice";
    static constexpr const char* AreaOne = "AreaOne";
    static constexpr const char* AreaTwo = "AreaTwo";
    static constexpr const char* CounterOne = "CounterOne";
    static constexpr const char* CounterTwo = "CounterTwo";
    static constexpr const char* WaiterOne = "WaiterOne";
    static constexpr const char* WaiterTwo = "WaiterTwo";
    // The coins on each money table and their gold, by shop id.
    static constexpr const char* TableCoins = "TableCoins";
    static constexpr const char* TableGold = "TableGold";

    // ---- The preferences store ----

    // Settings: 1 on, 0 off.
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Vibrations = "Vibrations";
    // The chosen language; absent until one is chosen.
    static constexpr const char* language = "language";
    // When the daily sign-in was last claimed.
    static constexpr const char* signInTime = "signInTime";
    // The UTC day ("yyyyMMdd") whose daily missions are being played: the missions start over
    // once on each new day.
    static constexpr const char* missionDay = "missionDay";
    // The daily missions' progress, by mission (DailyMission order), and their claimed marks.
    static constexpr const char* Unlock = "Unlock";
    static constexpr const char* Attend = "Attend";
    static constexpr const char* Lottery = "Lottery";
    static constexpr const char* Random = "Random";
    static constexpr const char* Daily[4] = {"Daily0", "Daily1", "Daily2", "Daily3"};
};
