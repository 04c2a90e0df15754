#include "game/engagement/MissionDay.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/text/PrintableText.h"
#include "game/core/Key.h"
#include "game/engagement/DailyMission.h"
#include "game/engagement/SignInTime.h"

namespace {

// A stored day is "yyyyMMdd" of a real date.
bool ReadableDay(const std::string& day) {
    return SignInTime::Parse(day + "00:00:00").has_value();
}

// The day a store without "missionDay" was playing.
std::string MigratedDay(const engine::PreferencesStore& prefs, engine::UtcSeconds now) {
    if (prefs.HasKey(Key::signInTime))
        if (std::optional<engine::UtcSeconds> claim =
                SignInTime::Parse(prefs.GetString(Key::signInTime)))
            return SignInTime::DayText(*claim);
    return SignInTime::DayText(now);
}

}  // namespace

bool MissionDay::StartOfGame(engine::PreferencesStore& prefs, engine::UtcSeconds now) {
    const std::string today = SignInTime::DayText(now);
    bool write = !prefs.HasKey(Key::missionDay);
    std::string day = write ? MigratedDay(prefs, now) : prefs.GetString(Key::missionDay);
    if (!ReadableDay(day)) {
        // Nothing is lost to a damaged day: the missions kept are today's.
        engine::Log::Warning(
            "missions: the stored day \"%s\" cannot be read: the missions kept count as today's",
            engine::PrintableText(day).c_str());
        day = today;
        write = true;
    }
    const bool newDay = day != today;
    if (newDay) DeleteMissionKeys(prefs);
    if (newDay || write) prefs.SetString(Key::missionDay, today);
    return newDay;
}

void MissionDay::DeleteMissionKeys(engine::PreferencesStore& prefs) {
    for (int i = 0; i < kDailyMissionCount; ++i) {
        const DailyMissionRule& rule = DailyMissionRule::Of(static_cast<DailyMission>(i));
        prefs.DeleteKey(rule.progressKey);
        prefs.DeleteKey(rule.claimedKey);
    }
}
