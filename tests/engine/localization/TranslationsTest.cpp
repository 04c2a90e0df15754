/*
 * Checks how one global package of language tables answers key lookups and pushes a language
 * change out to text labels. The fixture saves that package, fills it with three small tables and
 * restores it afterwards, so tests may switch languages freely. Labels register with the package
 * when attached, and changing the current language redraws them, hidden ones included, until they
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/localization/Translations.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

using engine::LocalizedText;
using engine::Translations;
using engine::TranslationTable;

namespace {

TranslationTable Table(const std::string& name, const std::string& font, const std::string& ok) {
    TranslationTable table;
    table.name = name;
    table.fontFamily = font;
    table.Set("ok", ok, "OK");
    return table;
}

// A package of its own: the game's global one is swapped for the test and put back after.
class TranslationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Translations::Global();
        Translations::Global().Clear();
        // Chinese goes in first on purpose: if the first table loaded simply became current, the
        // test for English as the starting language would fail.
        Translations::Global().Add(Table("Chinese", "Noto Sans CJK SC", "确定"));
        Translations::Global().Add(Table("English", "Noto Sans CJK SC", "OK"));
        Translations::Global().Add(Table("Chinese (Traditional)", "Noto Sans CJK TC", "確定"));
    }
    void TearDown() override { Translations::Global() = saved; }

    engine::Text* Label(engine::GameObject* parent, const std::string& key) {
        engine::GameObject* object =
            scene.CreateObject("Label", parent ? parent->transform : nullptr);
        object->AddComponent<engine::UIRect>();
        engine::Text* text = object->AddComponent<engine::Text>();
        LocalizedText::Attach(text, key);
        return text;
    }

    Translations saved;
    // Destroyed with the fixture, after TearDown, so its labels are still alive when the global
    // package is put back.
    engine::Scene scene{"Test"};
};

TEST_F(TranslationsTest, EnglishIsCurrentUntilALanguageIsChosenAndAnUnknownOneChangesNothing) {
    Translations& t = Translations::Global();
    EXPECT_EQ(t.CurrentLanguage(), "English") << "though loaded second";
    EXPECT_EQ(t.Text("ok"), "OK");
    EXPECT_FALSE(t.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(t.CurrentLanguage(), "English");
    EXPECT_TRUE(t.SetCurrentLanguage("Chinese (Traditional)"));
    EXPECT_EQ(t.Text("ok"), "確定");
    EXPECT_EQ(t.FontFamily(), "Noto Sans CJK TC");
}

TEST_F(TranslationsTest, AMissingKeyShowsAsItselfReportedOnce) {
    // Must exist before the first lookup, since the one report for a missing key comes then and
    // the second lookup adds none.
    engine::LogCapture log;
    EXPECT_EQ(Translations::Global().Text("nowhere"), "nowhere");
    EXPECT_EQ(Translations::Global().Text("nowhere"), "nowhere");
    EXPECT_EQ(log.Count("\"nowhere\""), 1);
}

TEST_F(TranslationsTest, LabelsShownOrHiddenRedrawInTheNewLanguageAndItsFont) {
    engine::Text* shown = Label(nullptr, "ok");
    engine::GameObject* hiddenRoot = scene.CreateObject("Dialog");
    // Switched off before the label is made under it, so that label has never been active when its
    // text is checked.
    hiddenRoot->SetActive(false);
    engine::Text* hidden = Label(hiddenRoot, "ok");
    EXPECT_EQ(shown->text, "OK");
    EXPECT_EQ(hidden->text, "OK") << "drawn when made, before it was ever shown";

    Translations::Global().SetCurrentLanguage("Chinese (Traditional)");
    EXPECT_EQ(shown->text, "確定");
    EXPECT_EQ(shown->font, "Noto Sans CJK TC");
    EXPECT_EQ(hidden->text, "確定");
    Translations::Global().SetCurrentLanguage("Chinese");
    EXPECT_EQ(hidden->text, "确定");
    EXPECT_EQ(hidden->font, "Noto Sans CJK SC");
}

TEST_F(TranslationsTest, ADestroyedLabelIsToldNothingMore) {
    size_t before = Translations::Global().ListenerCount();
    {
        // The scene's end at the closing brace destroys the label, which has to take its listener
        // off the package.
        engine::Scene other("Other");
        engine::GameObject* object = other.CreateObject("Label");
        LocalizedText::Attach(object->AddComponent<engine::Text>(), "ok");
        EXPECT_EQ(Translations::Global().ListenerCount(), before + 1);
    }
    EXPECT_EQ(Translations::Global().ListenerCount(), before);
    // A listener left behind would be called here for an object that no longer exists.
    EXPECT_TRUE(Translations::Global().SetCurrentLanguage("Chinese"));
}

}  // namespace
