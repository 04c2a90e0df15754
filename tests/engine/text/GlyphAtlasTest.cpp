/*
 * Checks the glyph atlas by reading coverage bytes back from its pixel buffer: characters leave
 * ink, regional faces differ, repeated lookups reuse a glyph, growth keeps old pixels and the RGBA
 * copy carries coverage as alpha. The fixture loads the fonts before a test starts, and each test
 * builds an atlas of its own, so glyph counts and versions start afresh. Find gives a glyph's
 * place and metrics, and PixelsOf turns that place into a block that can be compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test works with missing
        // fonts.
        ASSERT_TRUE(fonts.AddGameFonts(error)) << error;
    }

    // The glyph's pixels, copied out of the atlas.
    static std::vector<uint8_t> PixelsOf(const GlyphAtlas& atlas, const Glyph& g) {
        std::vector<uint8_t> out;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // One byte per pixel, row after row, so the stride is the atlas width. In an atlas
                // 128 wide, pixel (2, 1) of a glyph at (10, 4) is byte (4 + 1) * 128 + 10 + 2 =
                // 652.
                out.push_back(atlas.Pixels()[(g.y + y) * atlas.Width() + g.x + x]);
            }
        }
        return out;
    }

    static int Coverage(const std::vector<uint8_t>& pixels) {
        int covered = 0;
        // Counts pixels that are more than half covered, so faint edges alone do not pass for ink.
        for (uint8_t a : pixels) covered += a > 127;
        return covered;
    }

    FontLibrary fonts;
};

TEST_F(GlyphAtlasTest, LatinAndBothChineseScriptsLeaveInk) {
    GlyphAtlas atlas(fonts);
    struct Case {
        FontId font;
        char32_t codepoint;
    };
    const Case cases[] = {{fonts.Simplified(), U'A'},   {fonts.Simplified(), U'g'},
                          {fonts.Simplified(), U'你'},  {fonts.Simplified(), U'锁'},
                          {fonts.Traditional(), U'妳'}, {fonts.Traditional(), U'鎖'},
                          {fonts.Simplified(), U'！'}};
    for (const Case& c : cases) {
        const Glyph* g = atlas.Find(c.font, 32, c.codepoint);
        ASSERT_NE(g, nullptr) << static_cast<uint32_t>(c.codepoint);
        EXPECT_GT(Coverage(PixelsOf(atlas, *g)), 10) << static_cast<uint32_t>(c.codepoint);
        EXPECT_GT(g->advance, 0);
        // Ink sits above the baseline (and below for descenders), within the line.
        EXPECT_LT(g->offsetY, 0);
    }
    // A space moves the pen and draws nothing.
    const Glyph* space = atlas.Find(fonts.Simplified(), 32, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->advance, 0);
}

TEST_F(GlyphAtlasTest, DifferentCharactersAndRegionalFormsGiveDifferentGlyphs) {
    GlyphAtlas atlas(fonts);
    auto pixels = [&](FontId font, char32_t c) {
        // Find must succeed here, since its result is dereferenced unchecked. Copying the pixels
        // lets two glyphs be compared even if the second lookup changes the atlas.
        return PixelsOf(atlas, *atlas.Find(font, 40, c));
    };
    EXPECT_NE(pixels(fonts.Simplified(), U'你'), pixels(fonts.Simplified(), U'妳'));
    EXPECT_NE(pixels(fonts.Simplified(), U'门'), pixels(fonts.Traditional(), U'門'));
    // The same code point is drawn in its mainland or its Taiwan form by the face...
    EXPECT_NE(pixels(fonts.Simplified(), U'骨'), pixels(fonts.Traditional(), U'骨'));
    EXPECT_NE(pixels(fonts.Simplified(), U'令'), pixels(fonts.Traditional(), U'令'));
    // ...while Latin letters are the same in both.
    EXPECT_EQ(pixels(fonts.Simplified(), U'G'), pixels(fonts.Traditional(), U'G'));
}

TEST_F(GlyphAtlasTest, AGlyphIsRasterisedOncePerFontSizeAndCodePoint) {
    GlyphAtlas atlas(fonts);
    const uint64_t start = atlas.Version();
    const Glyph* first = atlas.Find(fonts.Simplified(), 32, U'金');
    const uint64_t afterFirst = atlas.Version();
    EXPECT_GT(afterFirst, start);
    EXPECT_EQ(atlas.Find(fonts.Simplified(), 32, U'金'), first);
    // An unchanged version, with the same pointer above, shows that the repeated lookup drew
    // nothing.
    EXPECT_EQ(atlas.Version(), afterFirst);
    EXPECT_EQ(atlas.GlyphCount(), 1u);

    atlas.Find(fonts.Simplified(), 48, U'金');
    atlas.Find(fonts.Traditional(), 32, U'金');
    // Size and font are both part of the key: 32 and 48 in one font, then 32 in the other, make
    // three glyphs.
    EXPECT_EQ(atlas.GlyphCount(), 3u);
    EXPECT_EQ(atlas.Find(kNoFont, 32, U'金'), nullptr);
}

TEST_F(GlyphAtlasTest, GrowsTallerKeepingItsGlyphsThenRefusesOnceFull) {
    // The atlas is 128 wide, starts 64 high and may grow to 128. If a 40-pixel character takes
    // about 40 by 40, some nine fit, far fewer than the 23 asked for below.
    GlyphAtlas atlas(fonts, 128, 64, 128);
    const Glyph* first = atlas.Find(fonts.Simplified(), 40, U'解');
    ASSERT_NE(first, nullptr);
    const std::vector<uint8_t> before = PixelsOf(atlas, *first);

    const std::u32string many = U"解锁个地块照顾只动物参与次盲盒抽奖触发随机事件";
    engine::LogCapture log;
    int refused = 0;
    for (char32_t c : many) refused += atlas.Find(fonts.Simplified(), 40, c) == nullptr;

    EXPECT_EQ(atlas.Height(), 128);
    // The glyph pointer from before the growth is used again, so both its address and its place
    // must survive.
    EXPECT_EQ(PixelsOf(atlas, *first), before);
    EXPECT_EQ(atlas.Pixels().size(), 128u * 128u);
    EXPECT_GT(refused, 0);
    // Many lookups are refused, but the log gets one line in all, not one per character.
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
}

TEST_F(GlyphAtlasTest, RgbaCopyIsWhiteWithCoverageInAlpha) {
    GlyphAtlas atlas(fonts, 64, 64);
    const Glyph* g = atlas.Find(fonts.Simplified(), 32, U'W');
    ASSERT_NE(g, nullptr);
    const std::vector<uint8_t> rgba = atlas.ToRgba();
    ASSERT_EQ(rgba.size(), atlas.Pixels().size() * 4);
    // Pixel 5, for example, has its red at byte 20 and its alpha at byte 23.
    for (size_t i = 0; i < atlas.Pixels().size(); ++i) {
        ASSERT_EQ(rgba[i * 4 + 3], atlas.Pixels()[i]);
        ASSERT_EQ(rgba[i * 4], 255);
    }
}

}  // namespace
