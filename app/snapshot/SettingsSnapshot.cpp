/*
 * Reports the language code and the three on/off settings. The language comes from the live
 * Localization object and is null without one, while the settings are read from the stored
 * preferences.
 */
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"
#include "game/presentation/Localization.h"

using nlohmann::json;

json SnapshotMembers::Language() {
    Localization* localization = Localization::Instance;
    if (!localization) return nullptr;
    return LanguageNames::Code(localization->languageIsChinese);
}

json SnapshotMembers::Settings() {
    // As the settings read them: anything stored but 0 is on.
    const engine::PreferencesStore& prefs = engine::Storage::Prefs();
    // The default of 1 makes a setting that was never stored read as on.
    return {{"music", prefs.GetInt(Key::Music, 1) != 0},
            {"sound", prefs.GetInt(Key::Sound, 1) != 0},
            {"vibration", prefs.GetInt(Key::Vibrations, 1) != 0}};
}
