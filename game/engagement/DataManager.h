#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace engine {
class GameObject;
}

// The game's small data tables: the daily missions' and random events' texts in the current
// language, the missions' goals and rewards, the waiter prices, the mission row whose skip ad is
// pending, and which ad units the ads use.
//
// The texts come from the translation catalogues (assets/i18n), table by table: entry i of the
// table "dailyTasks" is the text of the key "dailyTasks.i". They are rebuilt when the game
// starts and when the language dialog closes, never while a text is on screen: a mission row
// keeps its text until it is shown again.
class DataManager : public Singleton<DataManager> {
  public:
    std::vector<int32_t> dailyReward;        // gold per daily mission
    std::array<std::string, 4> dailyTasks;   // by mission index
    std::array<std::string, 3> randomEvent;  // by event type; [2] holds "{0}" for the gold
    std::array<std::string, 3> eventTitle;   // by event type
    std::vector<int32_t> dailyGoals;         // 1, 50, 1, 5
    std::vector<int32_t> waiterPriceOne;     // Hospital, by hire slot
    std::vector<int32_t> waiterPriceTwo;     // Bathe shop, by hire slot
    engine::GameObject* button = nullptr;    // the mission row whose skip ad was asked for
    bool adIsRelease = false;

    // Rebuilds the text tables in the language of Localization. Without a language (no
    // Localization), or for one the catalogues lack, the tables stay as they were.
    void Languages();

    // Whether the internet is reachable over some network the machine is on.
    bool IsNetworkReachability() const;

    // The `count` texts of `table` ("dailyTasks") in the package language `language`; false
    // when one is missing.
    template <size_t N>
    static bool ReadTable(const std::string& language, const std::string& table,
                          std::array<std::string, N>& out);

  protected:
    void Start() override { Languages(); }

  private:
    static bool ReadTexts(const std::string& language, const std::string& table, std::string* out,
                          size_t count);
};

template <size_t N>
bool DataManager::ReadTable(const std::string& language, const std::string& table,
                            std::array<std::string, N>& out) {
    std::array<std::string, N> read;
    if (!ReadTexts(language, table, read.data(), N)) return false;
    out = std::move(read);
    return true;
}
