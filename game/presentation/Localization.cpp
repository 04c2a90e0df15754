/*
 * Picks the language at startup and passes it to the translation package. A language forced for
 * the run comes first, then the stored choice, then the device's; the forced and device ones are
 * not saved, so the device is asked again next time.
 */
#include "game/presentation/Localization.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Translations.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"

namespace {

// Lies outside 0 to 2, so a missing choice can be told from an invalid stored value, which alone
// is logged.
constexpr int kNoChoice = -1;

Language FromDevice(const std::string& name) {
    // Plain "Chinese" is compared whole, because as a substring it would also match
    // "ChineseTraditional".
    if (name.find("ChineseSimplified") != std::string::npos || name == "Chinese")
        return Language::CN;
    if (name.find("ChineseTraditional") != std::string::npos) return Language::TW;
    return Language::EN;
}

}  // namespace

Localization* Localization::Create(engine::SceneManager& scenes) {
    engine::GameObject* object = scenes.PersistentScene().CreateObject("Localization");
    return object->AddComponent<Localization>();
}

void Localization::Awake() {
    // A second instance removes its object and returns before it can change the language.
    if (Instance && Instance != this) {
        gameObject->GetScene()->Destroy(gameObject);
        return;
    }
    Instance = this;
    if (engine::SceneManager* scenes = engine::SceneManager::Instance())
        scenes->DontDestroyOnLoad(gameObject);
    UpgradeLanguage();
}

void Localization::OnDestroy() {
    // A duplicate being destroyed leaves the live instance in place.
    if (Instance == this) Instance = nullptr;
}

void Localization::UpgradeLanguage() {
    if (runLanguage) {
        Use(*runLanguage);
        return;
    }
    int stored = engine::Storage::Prefs().GetInt(Key::language, kNoChoice);
    if (std::optional<Language> chosen = LanguageNames::FromValue(stored)) {
        Use(*chosen);
        return;
    }
    if (stored != kNoChoice)
        engine::Log::Warning(
            "Settings: the stored language %d is none of 0 to 2; using the device's language",
            stored);
    std::string device = deviceLanguage ? deviceLanguage() : engine::DeviceLocale::SystemLanguage();
    Use(FromDevice(device));
}

void Localization::Use(Language language) {
    languageIsChinese = language;
    ShowPackageLanguage(language);
}

void Localization::ShowPackageLanguage(Language language) {
    engine::Translations::Global().SetCurrentLanguage(LanguageNames::PackageName(language));
}

// Records and stores the choice only; switching the displayed texts takes a separate call to
// ShowPackageLanguage.
void Localization::SetLanguageIsChinese(Language language) {
    languageIsChinese = language;
    engine::Storage::Prefs().SetInt(Key::language, static_cast<int>(language));
}
