/*
 * Checks which font face the HUD's labels are drawn in for each language, and that the choice
 * shows in the pixels. The fixture has its own font library, glyph atlas and text cache on top of
 * the test clinic. Show() switches the language, Labels() collects the localized labels, and the
 * cache maps each label's font to a face. The second test goes further and compares the drawn
 * glyphs of the same text in two faces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/Translations.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITextCache.h"
#include "game/presentation/Localization.h"
#include "tests/game/support/ClinicTest.h"

using engine::FontId;
using engine::FontLibrary;

namespace {

// The HUD's labels drawn as the window draws them: each language's labels in its own face of
// the CJK collection, Traditional Chinese in the TC forms (the SC face would draw the mainland
// forms of the same characters).
class LanguageFontsTest : public testsupport::ClinicTest {
  protected:
    void SetUp() override {
        ClinicTest::SetUp();
        std::string error;
        // On a machine without the game's fonts the test is skipped rather than failed. The clinic
        // is then not started, but TearDown still runs.
        if (!fonts.AddGameFonts(error)) GTEST_SKIP() << error;
        StartClinic();
    }
    // The current language is global, so it is set back to English for the tests after this one.
    void TearDown() override {
        ClinicTest::TearDown();
        engine::Translations::Global().SetCurrentLanguage("English");
    }
    // Both calls are needed: the first is for the translations on show, the second records the
    // choice in the Localization object and in the preferences.
    void Show(Language language) {
        Localization::ShowPackageLanguage(language);
        Localization::Instance->SetLanguageIsChinese(language);
    }
    std::vector<engine::Text*> Labels() const {
        std::vector<engine::Text*> out;
        for (auto* l : Find("HUD")->GetComponentsInChildren<engine::LocalizedText>(true))
            out.push_back(l->gameObject->GetComponent<engine::Text>());
        return out;
    }
    // The coverage of every glyph of `text` in `font`, one after another.
    std::vector<uint8_t> Ink(const std::string& text, FontId font) {
        std::vector<uint8_t> ink;
        for (char32_t c : engine::DecodeUtf8(text)) {
            const engine::Glyph* g = atlas.Find(font, 48, c);
            // Characters without a glyph add nothing, so the result may cover fewer characters
            // than the text has.
            if (!g) continue;
            // Copies the glyph's rectangle out of the atlas row by row. In an atlas 1024 wide, row
            // 2, column 4 of a glyph placed at x = 10, y = 3 is at 5 * 1024 + 14 = 5134.
            for (int y = 0; y < g->height; ++y)
                for (int x = 0; x < g->width; ++x)
                    ink.push_back(atlas.Pixels()[(g->y + y) * atlas.Width() + g->x + x]);
        }
        return ink;
    }

    // The atlas is built on the fonts and the cache on the atlas, so these three must stay in this
    // order.
    FontLibrary fonts;
    engine::GlyphAtlas atlas{fonts};
    engine::UITextCache texts{atlas};
};

TEST_F(LanguageFontsTest, EachLanguageDrawsInItsFace) {
    // Simplified Chinese and English share one family; Traditional Chinese is the one that must
    // differ.
    const struct {
        Language language;
        const char* family;
    } cases[] = {{Language::CN, FontLibrary::kSimplifiedChinese},
                 {Language::EN, FontLibrary::kSimplifiedChinese},
                 {Language::TW, FontLibrary::kTraditionalChinese}};
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageNames::Code(c.language));
        Show(c.language);
        auto expected = FontLibrary::Locate(c.family);
        ASSERT_TRUE(expected);
        for (engine::Text* label : Labels()) {
            // Goes through the text cache, as drawing does, so the face is the one chosen for the
            // current language and not just the label's setting.
            const engine::FontFace* face = fonts.Face(texts.Font(label->font));
            ASSERT_NE(face, nullptr) << label->transform->Path();
            EXPECT_EQ(face->family, c.family) << label->transform->Path();
            // The faces lie together in one collection, so the index within it is checked as well
            // as the family's name.
            EXPECT_EQ(face->index, expected->index) << label->transform->Path();
        }
    }
}

TEST_F(LanguageFontsTest, TraditionalLabelsShowTheTraditionalForms) {
    Show(Language::TW);
    std::string all;
    for (engine::Text* label : Labels()) all += label->text;
    ASSERT_FALSE(all.empty());
    // The labels' joined text is drawn twice, first in the face that the first label has under
    // Traditional Chinese, then in the simplified face.
    std::vector<uint8_t> traditional = Ink(all, texts.Font(Labels().front()->font));
    std::vector<uint8_t> simplified = Ink(all, fonts.Simplified());
    // Without this, an empty result for the traditional face would differ from the simplified one
    // and pass the test without a glyph drawn.
    ASSERT_FALSE(traditional.empty());
    EXPECT_NE(traditional, simplified) << "the same code points, drawn in another face";
}

}  // namespace
