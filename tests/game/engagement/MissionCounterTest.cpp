/*
 * Checks how game events advance the four daily missions. Each case stores a starting count and a
 * claimed flag, loads a small scene with the event hub, a MissionCounter and a task marker,
 * publishes one event, and compares the stored count and the marker after the next frame. The
 * stored values have to be written before Start, so that the counter meets them as the state of an
 * earlier session.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/Key.h"
#include "game/engagement/MissionCounter.h"
#include "game/presentation/UIManager.h"
#include "tests/support/TestStorage.h"

namespace {

using engine::GameObject;

// Each mission counts one thing the game announces; all four follow one rule.
struct MissionCase {
    const char* what;
    DailyMission mission;
    std::function<void(GameEvents&)> happen;
    // At 0 nothing is written, so such a case starts without a stored key.
    int before;
    bool claimed;
    int after;
    // Whether the task marker shows afterwards: it does when the goal is reached and the reward is
    // still unclaimed.
    bool marker;
};

class MissionCounterTest : public ::testing::TestWithParam<MissionCase> {
  protected:
    // Members are destroyed in reverse order, so the scenes declared below go first and can still
    // reach the storage while they shut down.
    testsupport::TestStorage storage;  // first made, last gone

    void Start() {
        engine::Time::Reset();
        scenes = std::make_unique<engine::SceneManager>();
        scenes->RegisterScene("Main", [](engine::Scene& s) {
            GameEvents::Install(s);
            s.CreateObject("Managers")->AddComponent<MissionCounter>();
            GameObject* marker = s.CreateObject("TaskPoint");
            // Starts hidden, so a marker found active after the event was switched on by the code
            // under test.
            marker->SetActive(false);
            s.CreateObject("HUD")->AddComponent<UIManager>()->taskPoint = marker;
        });
        scene = scenes->LoadScene("Main");
        // A frame of zero length lets the components start before any event is published.
        scenes->Frame(0);
    }

    std::unique_ptr<engine::SceneManager> scenes;
    engine::Scene* scene = nullptr;
};

// An unclaimed count is held at the goal, even if it was stored above it: with a goal of 5, 4
// becomes 5 and 6 also becomes 5. Once claimed, it runs on past the goal, as when an unlock count
// of 1 becomes 2.
TEST_P(MissionCounterTest, CountsUpToTheGoalUntilTheRewardIsClaimed) {
    const MissionCase& c = GetParam();
    const DailyMissionRule& rule = DailyMissionRule::Of(c.mission);
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    if (c.before > 0) prefs.SetInt(rule.progressKey, c.before);
    if (c.claimed) prefs.SetString(rule.claimedKey, "true");
    Start();
    c.happen(*GameEvents::Of(scene));
    // Publishing alone must not touch the store; the new count is written by the frame that
    // follows.
    EXPECT_EQ(prefs.GetInt(rule.progressKey), c.before) << "counted at the end of the frame";
    scenes->Frame(0.01f);
    EXPECT_EQ(prefs.GetInt(rule.progressKey), c.after);
    EXPECT_EQ(UIManager::Instance()->taskPoint->ActiveSelf(), c.marker);
    // The other missions are left alone.
    for (int other = 0; other < kDailyMissionCount; ++other) {
        if (other != static_cast<int>(c.mission)) {
            // Tests for the key rather than a value of 0, so even writing a zero for another
            // mission would fail.
            EXPECT_FALSE(prefs.HasKey(DailyMissionRule::Of(DailyMission(other)).progressKey));
        }
    }
}

// This and the next three functions publish one event each and serve as the `happen` of a case.
void Unlock(GameEvents& e) {
    e.Publish(PlotUnlocked{PlotKind::Counter, 0, 1});
}
void Serve(GameEvents& e) {
    e.Publish(CustomerServed{ShopType::Bathe, nullptr});
}
void OpenBox(GameEvents& e) {
    e.Publish(BlindBoxOpened{});
}
void Accept(GameEvents& e) {
    e.Publish(RandomEventAccepted{1});
}

INSTANTIATE_TEST_SUITE_P(
    Missions, MissionCounterTest,
    ::testing::Values(
        MissionCase{"first unlock", DailyMission::Unlock, Unlock, 0, false, 1, true},
        MissionCase{"unlock held", DailyMission::Unlock, Unlock, 3, false, 1, true},
        MissionCase{"unlock claimed", DailyMission::Unlock, Unlock, 1, true, 2, false},
        MissionCase{"served", DailyMission::Attend, Serve, 10, false, 11, false},
        MissionCase{"fiftieth", DailyMission::Attend, Serve, 49, false, 50, true},
        MissionCase{"box", DailyMission::Lottery, OpenBox, 0, false, 1, true},
        MissionCase{"box claimed", DailyMission::Lottery, OpenBox, 4, true, 5, false},
        MissionCase{"event", DailyMission::Random, Accept, 3, false, 4, false},
        MissionCase{"fifth", DailyMission::Random, Accept, 4, false, 5, true},
        MissionCase{"seventh", DailyMission::Random, Accept, 6, false, 5, true},
        // Reached and waiting for its claim: it stays at the goal.
        MissionCase{"fifth again", DailyMission::Random, Accept, 5, false, 5, true},
        MissionCase{"fiftieth again", DailyMission::Attend, Serve, 50, false, 50, true},
        // A counter at the 32-bit limit stays there.
        MissionCase{"unlock at the limit", DailyMission::Unlock, Unlock, INT32_MAX, true, INT32_MAX,
                    false},
        MissionCase{"served at the limit", DailyMission::Attend, Serve, INT32_MAX, true, INT32_MAX,
                    false},
        MissionCase{"served at the limit unclaimed", DailyMission::Attend, Serve, INT32_MAX, false,
                    50, true},
        MissionCase{"box at the limit", DailyMission::Lottery, OpenBox, INT32_MAX, true, INT32_MAX,
                    false},
        MissionCase{"event at the limit", DailyMission::Random, Accept, INT32_MAX, true, INT32_MAX,
                    false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "fifth
        // again" becomes "fifth_again". The results must also stay unique within the suite.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
