#pragma once

#include "engine/platform/UtcTime.h"

namespace engine {
class PreferencesStore;
}

// Starts the daily missions over once per UTC day. The day being played is stored under
// "missionDay"; the first start on another day deletes every mission's progress and claimed
// mark and stores the new day, so later starts that day keep what the player did, whether or
// not the sign-in was claimed.
//
// A store from before "missionDay" existed takes its day from the last sign-in claim (or today
// when there is none or it cannot be read), so updating the game wipes nothing the old rule
// would have kept. A stored day that cannot be read counts as today: it wipes nothing either.
class MissionDay {
  public:
    // Called once when the game starts. True when it started a new day.
    static bool StartOfGame(engine::PreferencesStore& prefs, engine::UtcSeconds now);
    // Deletes the progress and claimed keys of the four missions.
    static void DeleteMissionKeys(engine::PreferencesStore& prefs);
};
