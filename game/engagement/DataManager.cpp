/*
 * Fills the text tables in the current language and answers whether the internet is reachable.
 * Languages finds the package name, and each ReadTable call reads through ReadTexts into a
 * temporary array before replacing its table.
 */
#include "game/engagement/DataManager.h"

#include "engine/core/Log.h"
#include "engine/localization/Translations.h"
#include "engine/platform/NetworkReachability.h"
#include "game/presentation/Localization.h"

void DataManager::Languages() {
    Localization* localization = Localization::Instance;
    if (!localization) return;
    std::optional<Language> language =
        LanguageNames::FromValue(static_cast<int>(localization->languageIsChinese));
    if (!language) return;
    const std::string name = LanguageNames::PackageName(*language);
    // Each table is replaced whole, or kept when the catalogue lacks one of its texts.
    ReadTable(name, "dailyTasks", dailyTasks);
    ReadTable(name, "randomEvent", randomEvent);
    ReadTable(name, "eventTitle", eventTitle);
}

bool DataManager::ReadTexts(const std::string& language, const std::string& table, std::string* out,
                            size_t count) {
    const engine::Translations& translations = engine::Translations::Global();
    for (size_t i = 0; i < count; ++i) {
        std::string key = table + "." + std::to_string(i);
        const std::string* text = translations.Find(language, key);
        if (!text) {
            // The once-key joins language and text key, so repeated rebuilds don't repeat the
            // error. Reading stops at the first gap, so later gaps in the table go unreported.
            engine::Log::Once("table:" + language + ":" + key, engine::LogLevel::Error,
                              "Text: the \"%s\" catalogue has no \"%s\"", language.c_str(),
                              key.c_str());
            return false;
        }
        // Entries before a gap are already written when the read fails, so out must be scratch
        // space.
        out[i] = *text;
    }
    return true;
}

bool DataManager::IsNetworkReachability() const {
    return engine::NetworkReachability::IsReachable();
}
