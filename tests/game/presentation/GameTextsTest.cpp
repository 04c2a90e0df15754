/*
 * Guards the game's texts at two levels. The GameTexts tests read the three catalogues straight
 * from the source assets and compare them with each other and with the languages the game has
 * loaded. The GameSceneTexts test builds the real loading and clinic scenes, walks the labels of
 * their screen canvases and looks up each label's key in every language.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/localization/TranslationTable.h"
#include "engine/localization/Translations.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectPool.h"
#include "game/presentation/Language.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/support/GameScenesTest.h"
#include "tests/support/SourceTree.h"

using engine::Translations;
using engine::TranslationTable;

namespace {

// The order matters: the names are compared by index with the tables from Catalogues(), which
// loads zh_CN, en and zh_TW in that order.
const char* const kLanguages[] = {LanguageNames::kChinese, LanguageNames::kEnglish,
                                  LanguageNames::kChineseTraditional};

// The catalogues as the game loads them, read again here so the test sees every entry.
std::vector<TranslationTable> Catalogues() {
    // A catalogue that fails to load is reported and left out, which shifts the ones after it.
    // Callers therefore assert that there are three before they use an index.
    std::vector<TranslationTable> tables;
    for (const char* file : {"zh_CN.po", "en.po", "zh_TW.po"}) {
        std::string error;
        auto table = TranslationTable::Load(testsupport::SourceAssets() / "i18n" / file, error);
        EXPECT_TRUE(table) << error;
        if (table) tables.push_back(std::move(*table));
    }
    return tables;
}

TEST(GameTexts, TheCataloguesAreTheThreeLanguagesByTheNamesTheGameAsksFor) {
    std::vector<TranslationTable> tables = Catalogues();
    ASSERT_EQ(tables.size(), 3u);
    for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(tables[i].name, kLanguages[i]);
    EXPECT_EQ(tables[0].fontFamily, "Noto Sans CJK SC");
    EXPECT_EQ(tables[1].fontFamily, "Noto Sans CJK SC") << "English titles use full-width marks";
    EXPECT_EQ(tables[2].fontFamily, "Noto Sans CJK TC");
    // Compared as sets, so the order in which the game loaded its languages does not matter.
    std::set<std::string> loaded;
    for (const std::string& name : Translations::Global().Languages()) loaded.insert(name);
    EXPECT_EQ(loaded, (std::set<std::string>(std::begin(kLanguages), std::end(kLanguages))));
}

// A key one catalogue lacks would show as a blank (or raw) label in that language.
TEST(GameTexts, EveryKeyHasATextInEveryLanguageFromTheSameEnglishSource) {
    std::vector<TranslationTable> tables = Catalogues();
    ASSERT_EQ(tables.size(), 3u);
    // The union of the keys of all three tables: a key that stands in just one catalogue is then
    // reported as missing from the other two.
    std::set<std::string> keys;
    for (const TranslationTable& t : tables)
        for (const auto& [key, text] : t.Texts()) keys.insert(key);
    for (const TranslationTable& t : tables)
        for (const auto& [key, line] : t.Untranslated())
            ADD_FAILURE() << t.name << ": \"" << key << "\" (line " << line
                          << ") is empty or fuzzy";
    // Index 1 is en.po, by the load order in Catalogues().
    const TranslationTable& english = tables[1];
    for (const std::string& key : keys) {
        for (const TranslationTable& t : tables) {
            EXPECT_NE(t.Find(key), nullptr) << t.name << " has no \"" << key << "\"";
            // msgid is what the translator translated: it must be the current English text.
            const std::string* source = t.Source(key);
            // Null when the English catalogue lacks the key. The expectation above reports that on
            // the English table's turn, so the comparison is simply left out here.
            const std::string* englishText = english.Find(key);
            if (source && englishText) {
                // If the English text went from "Start" to "Begin" while another catalogue still
                // had "Start" as its msgid, that catalogue would fail here until it was translated
                // again. For the English table itself this demands that msgid and text are equal.
                EXPECT_EQ(*source, *englishText)
                    << t.name << ": \"" << key << "\" was translated from another English text";
            }
        }
    }
}

// The game's two scenes from the real assets, as the game builds them.
class GameSceneTexts : public testsupport::GameScenesTest {
  protected:
    // Every label of the scene's screen canvases (world labels show numbers only).
    static std::vector<engine::Text*> Labels(engine::Scene& scene) {
        // One list of canvases serves both scenes; a canvas that a scene does not have is passed
        // over.
        std::vector<engine::Text*> out;
        for (const char* canvas : {"HUD", "JoystickCanvas", "LoadCanvas"})
            if (engine::GameObject* root = scene.Find(canvas))
                for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
                    out.push_back(t);
        return out;
    }
    // "3/10" and "45%" have no letters, "Lv 3" has. Chinese characters are found by their UTF-8
    // bytes, which are all 0x80 or above, so other non-ASCII signs count as letters too. The bytes
    // are read as unsigned because isalpha is undefined for negative values other than EOF.
    static bool HasLetters(const std::string& text) {
        for (unsigned char c : text)
            if (std::isalpha(c) || c >= 0x80) return true;
        return false;
    }
};

TEST_F(GameSceneTexts, EveryLabelIsTranslatedOrShowsOnlyNumbers) {
    for (const char* name : {"Load", "Main"}) {
        SCOPED_TRACE(name);
        engine::Scene* scene = scenes.LoadScene(name);
        ASSERT_NE(scene, nullptr);
        int translated = 0;
        for (engine::Text* label : Labels(*scene)) {
            auto* localized = label->gameObject->GetComponent<engine::LocalizedText>();
            // A label without a LocalizedText stays the same in every language, so it may hold
            // digits and signs but no words.
            if (!localized) {
                EXPECT_FALSE(HasLetters(label->text))
                    << label->transform->Path() << " holds \"" << label->text << "\"";
                continue;
            }
            ++translated;
            for (const char* language : kLanguages)
                EXPECT_NE(Translations::Global().Find(language, localized->Key()), nullptr)
                    << label->transform->Path() << ": " << language << " has no \""
                    << localized->Key() << "\"";
        }
        // Without a lower bound the test would also pass on a scene in which no labels were found.
        EXPECT_GE(translated, 2) << "the loading texts at least";
    }
}

}  // namespace
