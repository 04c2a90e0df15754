#include "game/engagement/MissionCounter.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/GameEventTypes.h"

void MissionCounter::Awake() {
    GameEvents* events = GameEvents::Of(gameObject->GetScene());
    if (!events) return;
    served_ = events->Subscribe<CustomerServed>(
        [events](const CustomerServed&) { Count(DailyMission::Attend, events); });
    unlocked_ = events->Subscribe<PlotUnlocked>(
        [events](const PlotUnlocked&) { Count(DailyMission::Unlock, events); });
    opened_ = events->Subscribe<BlindBoxOpened>(
        [events](const BlindBoxOpened&) { Count(DailyMission::Lottery, events); });
    accepted_ = events->Subscribe<RandomEventAccepted>(
        [events](const RandomEventAccepted&) { Count(DailyMission::Random, events); });
}

void MissionCounter::Count(DailyMission mission, GameEvents* events) {
    const DailyMissionRule& rule = DailyMissionRule::Of(mission);
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    // A counter that has reached the 32-bit limit stays there rather than wrap below 0.
    const int32_t stored = prefs.GetInt(rule.progressKey, 0);
    const int32_t progress = stored < std::numeric_limits<int32_t>::max() ? stored + 1 : stored;
    // A reached mission that waits for its claim stays at its goal: the count is stored as the
    // goal in one write, and not written at all when it holds the goal already (a goal above 0
    // read back means the key holds that number).
    const bool reached = progress >= rule.goal && !prefs.HasKey(rule.claimedKey);
    if (!reached)
        prefs.SetInt(rule.progressKey, progress);
    else if (stored != rule.goal || rule.goal <= 0)
        prefs.SetInt(rule.progressKey, rule.goal);
    if (reached && events) events->Publish(MissionReached{static_cast<int>(mission)});
}
