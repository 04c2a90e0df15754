#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/presentation/Language.h"

namespace engine {
class SceneManager;
}

// Settles the game's language when it is created and remembers the player's choice. It lives
// from the loading scene on and survives into "Main"; a second copy destroys itself.
//
// The decision, first that applies:
//   1. the language asked for on the command line (--lang), for this run only, stored nowhere;
//   2. the stored "language", 0 to 2;
//   3. the device's system language: "ChineseSimplified" or "Chinese" -> CN,
//      "ChineseTraditional" -> TW, anything else -> EN. Nothing is stored.
// A stored value other than 0 to 2 was never written by the game: it is treated as absent
// (the device decides) and left in the store until the player picks a language.
class Localization : public engine::Component {
  public:
    static inline Localization* Instance = nullptr;
    // The current language (any of the three, despite the name).
    Language languageIsChinese = Language::EN;

    // For this run only: what --lang asked for; set before the instance is created.
    static inline std::optional<Language> runLanguage;
    // The device's system language as the engine names it ("ChineseTraditional", "English").
    // Tests put a device of their own here.
    static inline std::function<std::string()> deviceLanguage;

    // Makes `language` current and stores it under "language".
    void SetLanguageIsChinese(Language language);
    // Makes `language` the localization package's current language.
    static void ShowPackageLanguage(Language language);

    // Creates the one instance in the scene manager's persistent scene.
    static Localization* Create(engine::SceneManager& scenes);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void UpgradeLanguage();
    void Use(Language language);
};
