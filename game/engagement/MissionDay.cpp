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
    std::string stored =
        prefs.HasKey(Key::missionDay) ? prefs.GetString(Key::missionDay) : MigratedDay(prefs, now);
    if (!ReadableDay(stored)) {
        engine::Log::Warning("missions: the stored day \"%s\" cannot be read: a new day starts",
                             engine::PrintableText(stored).c_str());
        stored.clear();
    }
    const bool newDay = stored != today;
    if (newDay) DeleteMissionKeys(prefs);
    if (newDay || !prefs.HasKey(Key::missionDay)) prefs.SetString(Key::missionDay, today);
    return newDay;
}

void MissionDay::DeleteMissionKeys(engine::PreferencesStore& prefs) {
    for (int i = 0; i < kDailyMissionCount; ++i) {
        const DailyMissionRule& rule = DailyMissionRule::Of(static_cast<DailyMission>(i));
        prefs.DeleteKey(rule.progressKey);
        prefs.DeleteKey(rule.claimedKey);
    }
}
