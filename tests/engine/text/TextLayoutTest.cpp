/*
 * Checks how UTF-8 text becomes positioned quads: line breaking, alignment, the measured size and
 * the texture coordinates. Build uses the fixture's style, which tests change beforehand, and its
 * atlas, which gathers the glyphs that layouts ask for. The tests recover the characters of each
 * line from the vertical positions of the quads. Texture coordinates are fractions of the atlas
 * size, so a layout can be drawn only until the atlas grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.AddGameFonts(error)) << error;
        style.font = fonts.Simplified();
        style.pixelSize = 32;
    }

    TextLayout Build(const std::string& text) { return TextLayout::Build(atlas, text, style); }

    // The code points of each line. A glyph's top lies between its line's top and that line's
    // lowest descent, so the row a quad starts in tells its line.
    std::vector<std::u32string> Lines(const TextLayout& layout) {
        const int skip = atlas.Metrics(style.font, style.pixelSize).lineSkip;
        std::vector<std::u32string> lines(layout.lineCount);
        for (const GlyphQuad& q : layout.quads) {
            lines.at(static_cast<size_t>(q.y0) / skip).push_back(q.codepoint);
        }
        return lines;
    }

    FontLibrary fonts;
    // Declared after fonts, from which it is built, so it is made later and destroyed first.
    GlyphAtlas atlas{fonts};
    TextStyle style;
};

TEST_F(TextLayoutTest, SetsOneLineLeftToRightOnTheBaseline) {
    const TextLayout layout = Build("Get 5 gold coins");
    EXPECT_EQ(layout.lineCount, 1);
    ASSERT_EQ(layout.quads.size(), 13u);  // spaces give no quad
    for (size_t i = 1; i < layout.quads.size(); ++i) {
        EXPECT_GT(layout.quads[i].x0, layout.quads[i - 1].x0);
    }
    EXPECT_GE(layout.quads.front().x0, 0);
    EXPECT_LE(layout.quads.back().x1, layout.width + 1);
    const FontMetrics m = atlas.Metrics(style.font, style.pixelSize);
    EXPECT_FLOAT_EQ(layout.height, static_cast<float>(m.ascent + m.descent));
}

TEST_F(TextLayoutTest, QuadsPointAtTheirGlyphsInTheAtlas) {
    const TextLayout layout = Build("投资人来啦！");
    ASSERT_EQ(layout.quads.size(), 6u);
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_GE(q.u0, 0.f);
        EXPECT_LE(q.u1, 1.f);
        EXPECT_LE(q.v1, 1.f);
        // The quad is as large on screen as its atlas rectangle: text is drawn 1:1.
        EXPECT_FLOAT_EQ(q.x1 - q.x0, (q.u1 - q.u0) * atlas.Width());
        EXPECT_FLOAT_EQ(q.y1 - q.y0, (q.v1 - q.v0) * atlas.Height());
        int ink = 0;
        // Turns the fractions back into atlas pixels: a v0 of 0.25 in an atlas 256 high starts at
        // row 64.
        for (int y = int(q.v0 * atlas.Height()); y < int(q.v1 * atlas.Height()); ++y) {
            for (int x = int(q.u0 * atlas.Width()); x < int(q.u1 * atlas.Width()); ++x) {
                ink += atlas.Pixels()[y * atlas.Width() + x] > 0;
            }
        }
        EXPECT_GT(ink, 0);
    }
}

TEST_F(TextLayoutTest, LayingOutTheSameTextAgainAddsNothingToTheAtlas) {
    const TextLayout first = Build("触发5次随机事件 Trigger 5 random events");
    // Taken after the first build, which adds the glyphs; the second must find them all there.
    const size_t glyphs = atlas.GlyphCount();
    const uint64_t version = atlas.Version();
    const TextLayout second = Build("触发5次随机事件 Trigger 5 random events");
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_EQ(atlas.Version(), version);
    ASSERT_EQ(second.quads.size(), first.quads.size());
    for (size_t i = 0; i < first.quads.size(); ++i) {
        EXPECT_EQ(second.quads[i].x0, first.quads[i].x0);
        EXPECT_EQ(second.quads[i].u0, first.quads[i].u0);
    }
}

TEST_F(TextLayoutTest, AlignsEachLineInsideTheWrapWidth) {
    style.maxWidth = 400;
    const TextLayout left = Build("Unlock 1 plot");
    style.align = TextAlign::Center;
    const TextLayout centre = Build("Unlock 1 plot");
    style.align = TextAlign::Right;
    const TextLayout right = Build("Unlock 1 plot");
    // The measured width is that of the text, not the wrap width, so this is the free space on the
    // line. A text 220 wide would leave 180: centring moves it by 90, right alignment by 180.
    const float slack = 400 - left.width;
    // The shifts must be well above the tolerance of 1 to tell the alignments apart.
    ASSERT_GT(slack, 10);
    EXPECT_NEAR(centre.quads[0].x0 - left.quads[0].x0, slack / 2, 1);
    EXPECT_NEAR(right.quads[0].x0 - left.quads[0].x0, slack, 1);
    EXPECT_FLOAT_EQ(right.width, left.width);
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
    style.maxWidth = 200;
    const TextLayout latin = Build("Double the income within 1 minute");
    ASSERT_GE(latin.lineCount, 2);
    // Every line is made of whole words, and no glyph reaches past the wrap width.
    const std::vector<std::u32string> words = {U"Double", U"the", U"income",
                                               U"within", U"1",   U"minute"};
    // Next word to be matched. Words are joined until they are as long as the line, then compared;
    // spaces give no quads, so a line may read "Doublethe". A word split over two lines would make
    // the joined text too long and fail.
    size_t word = 0;
    for (const std::u32string& line : Lines(latin)) {
        std::u32string whole;
        while (whole.size() < line.size() && word < words.size()) whole += words[word++];
        EXPECT_EQ(whole, line);
    }
    // Catches words missing from the end, which the loop over the lines would not notice.
    EXPECT_EQ(word, words.size());
    for (const GlyphQuad& q : latin.quads) EXPECT_LE(q.x1, style.maxWidth);

    // At 32 pixels each, four ideographs take 128 of these 136 pixels and a fifth would need 160.
    style.maxWidth = 32 * 4 + 8;  // four ideographs a line
    const TextLayout chinese = Build("一分钟内收益双倍");
    EXPECT_EQ(chinese.lineCount, 2);
    const auto lines = Lines(chinese);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"一分钟内");
    EXPECT_EQ(lines[1], U"收益双倍");
    EXPECT_LE(chinese.width, style.maxWidth);
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
    style.maxWidth = 32 * 4 + 8;
    // "！" would fall first on the second line; the character before it goes down with it.
    const auto lines = Lines(Build("请加快你！"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"请加快");
    EXPECT_EQ(lines[1], U"你！");
}

TEST_F(TextLayoutTest, NewlinesBreakAndEmptyTextIsEmpty) {
    const TextLayout two = Build("解锁1个地块\nUnlock 1 plot");
    EXPECT_EQ(two.lineCount, 2);
    const FontMetrics m = atlas.Metrics(style.font, style.pixelSize);
    // The second line adds one lineSkip to the height of a single line.
    EXPECT_FLOAT_EQ(two.height, static_cast<float>(m.ascent + m.descent + m.lineSkip));

    // Empty text has no lines at all, so its height is 0 and not that of a blank line.
    const TextLayout none = Build("");
    EXPECT_EQ(none.lineCount, 0);
    EXPECT_TRUE(none.quads.empty());
    EXPECT_EQ(none.height, 0);
}

TEST_F(TextLayoutTest, ALayoutGoesStaleWhenTheAtlasGrows) {
    // An atlas of 128 by 64 has room for about eight glyphs of 32 pixels: the two of the first
    // text fit, and the twelve of the second make it grow.
    GlyphAtlas small(fonts, 128, 64, 512);
    const TextLayout layout = TextLayout::Build(small, "地块", style);
    EXPECT_TRUE(layout.IsCurrent(small));
    TextLayout::Build(small, "照顾只动物参与次盲盒抽奖", style);
    EXPECT_GT(small.Height(), 64);
    // The old v0 and v1 were divided by the old height: row 32 was 0.5 of 64 but is 0.25 of 128,
    // so the quads now point at the wrong rows.
    EXPECT_FALSE(layout.IsCurrent(small));
}

}  // namespace
