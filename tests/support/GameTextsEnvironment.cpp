#include <gtest/gtest.h>

#include <string>

#include "engine/localization/Translations.h"
#include "game/presentation/Localization.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SourceTree.h"

namespace {

// Every test sees the game's own texts and picture sizes, as the game does once it has started.
// The machine running the tests is taken to be set up in English whatever its locale, so a
// fresh game's language is the same everywhere; tests of the device language say their own.
class GameTextsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string error;
        if (!GameScenes::LoadTexts(testsupport::SourceAssets().string(), error))
            ADD_FAILURE() << error;
        Localization::deviceLanguage = [] { return std::string("English"); };
    }
    void TearDown() override {
        Localization::deviceLanguage = nullptr;
        engine::Translations::Global().Clear();
    }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GameTextsEnvironment);

}  // namespace
