#pragma once

#include <cstdint>

#include "game/core/Key.h"

// The four daily missions, in the order of the mission panel's rows.
enum class DailyMission : int32_t { Unlock = 0, Attend = 1, Lottery = 2, Random = 3 };

inline constexpr int kDailyMissionCount = 4;

// Each mission's progress key, claimed key and goal. The goals are the thresholds at which the
// mission marker lights (the layout's dailyGoals must agree with them).
struct DailyMissionRule {
    const char* progressKey;
    const char* claimedKey;
    int32_t goal;

    static const DailyMissionRule& Of(DailyMission mission) {
        static const DailyMissionRule rules[kDailyMissionCount] = {
            {Key::Unlock, Key::Daily[0], 1},
            {Key::Attend, Key::Daily[1], 50},
            {Key::Lottery, Key::Daily[2], 1},
            {Key::Random, Key::Daily[3], 5},
        };
        return rules[static_cast<int>(mission)];
    }
};
