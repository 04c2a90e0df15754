/*
 * Sets a UTF-8 string into positioned, textured rectangles. Build decodes the text, splits it at
 * newlines and has LineBreaker cut each paragraph into index ranges with measured widths. It then
 * walks those ranges with a pen, applying alignment and kerning, and collects the inked glyphs.
 * Texture coordinates come last, because asking the atlas for a glyph can change the atlas height
 * they are divided by.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// U+3000 is the full-width space. The no-break space is not listed, so it offers no wrap point of
// its own.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Ideographs, kana, Hangul and full-width forms: text in these scripts may wrap between any two
// characters, as it has no spaces between words.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that must not begin a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"!),.:;?]}%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017"
        U"\u3019\u30FB\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Marks that must not end a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\uFF08\uFF3B\uFF5B";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The two prohibitions are tested first and win over the rest: a space followed by "!" gives no
// break, while a space followed by "(" does. Latin next to an ideograph may break on either side,
// but two Latin letters may not.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsClosing(after) || IsOpening(before)) return false;
    return IsSpace(before) || IsCjk(before) || IsCjk(after);
}

struct Line {
    size_t begin = 0;
    size_t end = 0;  // one past the last character, trailing spaces included
    int width = 0;   // trailing spaces left out
};

// Greedy breaking of one paragraph (no "\n" in it) into lines no wider than maxWidth.
class LineBreaker {
  public:
    // Only references are kept, so the atlas, style and text must outlive the breaker.
    LineBreaker(GlyphAtlas& atlas, const TextStyle& style, const std::u32string& text)
        : atlas_(atlas), style_(style), text_(text) {}

    // The body runs before the test, so an empty paragraph still yields one empty line and blank
    // lines keep their height. Spaces are skipped only after a break, which leaves a paragraph's
    // own indentation in place.
    void Break(size_t begin, size_t end, std::vector<Line>& lines) {
        size_t start = begin;
        do {
            Line line = Next(start, end);
            lines.push_back(line);
            start = line.end;
            while (start < end && IsSpace(text_[start])) ++start;
        } while (start < end);
    }

  private:
    int Advance(size_t i, size_t lineStart) {
        const Glyph* glyph = atlas_.Find(style_.font, style_.pixelSize, text_[i]);
        int advance = glyph ? glyph->advance : 0;
        // The first character of a line has no neighbour on that line, so it gets no kerning, even
        // if a character precedes it in the text.
        if (i > lineStart) {
            advance += atlas_.Kerning(style_.font, style_.pixelSize, text_[i - 1], text_[i]);
        }
        return advance;
    }

    // Take "ab cd" with 20-pixel advances, no kerning and maxWidth 90. The d would reach 100, so
    // the line backs up to the last break, index 3, and holds "ab "; its width is 40 because the
    // trailing space is left out. The i > start condition below puts at least one character on
    // each line of a non-empty range, so Break makes progress even when a single glyph is wider
    // than the box.
    Line Next(size_t start, size_t end) {
        size_t i = start;
        size_t lastBreak = start;
        float width = 0;
        while (i < end) {
            // Recorded before the overflow test, so that a break right in front of the overflowing
            // character can be used.
            if (i > start && CanBreakBetween(text_[i - 1], text_[i])) lastBreak = i;
            const int advance = Advance(i, start);
            // Spaces may hang past the edge; anything else that would overflow starts a new line.
            if (style_.maxWidth > 0 && i > start && width + advance > style_.maxWidth &&
                !IsSpace(text_[i])) {
                // With no break found the line ends at i, splitting a long word where it
                // overflows.
                if (lastBreak > start) i = lastBreak;
                break;
            }
            width += advance;
            ++i;
        }
        Line line{start, i, 0};
        size_t inked = i;
        while (inked > start && IsSpace(text_[inked - 1])) --inked;
        // Measured again because the loop's running width may include characters handed back to
        // the next line, as well as trailing spaces.
        for (size_t k = start; k < inked; ++k) line.width += Advance(k, start);
        return line;
    }

    GlyphAtlas& atlas_;
    const TextStyle& style_;
    const std::u32string& text_;
};

}  // namespace

TextLayout TextLayout::Build(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    const FontMetrics metrics = atlas.Metrics(style.font, style.pixelSize);
    // A lineSkip of 0 is what Metrics gives when the font cannot be opened. The atlas height is
    // still recorded, so IsCurrent holds for the empty layout.
    if (metrics.lineSkip == 0 || utf8.empty()) {
        layout.atlasHeight = atlas.Height();
        return layout;
    }
    std::u32string text = DecodeUtf8(utf8);
    // Done before any index is taken, so "\r\n" acts as a single newline.
    std::erase(text, U'\r');

    std::vector<Line> lines;
    LineBreaker breaker(atlas, style, text);
    size_t paragraph = 0;
    // The <= lets a final newline open one more, empty line: "a\n" has size 2, and the second
    // round starts at 2 and breaks the empty range 2..2.
    while (paragraph <= text.size()) {
        size_t end = text.find(U'\n', paragraph);
        if (end == std::u32string::npos) end = text.size();
        breaker.Break(paragraph, end, lines);
        paragraph = end + 1;
    }

    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float box = style.maxWidth > 0 ? style.maxWidth : static_cast<float>(widest);
    // Rounded once, so all baselines are the same whole number of pixels apart: a skip of 37 at
    // spacing 1.2 is 44.4 and becomes 44.
    const int lineStep = static_cast<int>(std::lround(metrics.lineSkip * style.lineSpacing));

    // Glyphs first, coordinates after: a glyph added late may grow the atlas and change every v.
    struct Placed {
        // Points into the atlas's map, whose entries stay put while this loop adds more glyphs.
        const Glyph* glyph;
        int x, y;
        char32_t codepoint;
    };
    std::vector<Placed> placed;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float slack = box - static_cast<float>(line.width);
        float left = 0;
        if (style.align == TextAlign::Center) left = slack / 2;
        if (style.align == TextAlign::Right) left = slack;
        // Whole pixels keep glyph texels aligned with layout pixels. A centred line with 15 pixels
        // of slack starts at 7. Slack is negative when one glyph is wider than the box, and floor
        // then moves the line left.
        int pen = static_cast<int>(std::floor(left));
        const int baseline = metrics.ascent + static_cast<int>(n) * lineStep;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph* glyph = atlas.Find(style.font, style.pixelSize, text[i]);
            if (!glyph) continue;
            if (i > line.begin)
                pen += atlas.Kerning(style.font, style.pixelSize, text[i - 1], text[i]);
            if (glyph->width > 0) {
                placed.push_back({glyph, pen + glyph->offsetX, baseline + glyph->offsetY, text[i]});
            }
            pen += glyph->advance;
        }
    }

    const float atlasW = static_cast<float>(atlas.Width());
    const float atlasH = static_cast<float>(atlas.Height());
    layout.quads.reserve(placed.size());
    for (const Placed& p : placed) {
        GlyphQuad quad;
        quad.x0 = static_cast<float>(p.x);
        quad.y0 = static_cast<float>(p.y);
        quad.x1 = quad.x0 + static_cast<float>(p.glyph->width);
        quad.y1 = quad.y0 + static_cast<float>(p.glyph->height);
        quad.u0 = static_cast<float>(p.glyph->x) / atlasW;
        quad.v0 = static_cast<float>(p.glyph->y) / atlasH;
        quad.u1 = static_cast<float>(p.glyph->x + p.glyph->width) / atlasW;
        quad.v1 = static_cast<float>(p.glyph->y + p.glyph->height) / atlasH;
        quad.codepoint = p.codepoint;
        layout.quads.push_back(quad);
    }
    layout.width = static_cast<float>(widest);
    layout.lineCount = static_cast<int>(lines.size());
    // Three lines with ascent 30, descent 8 and step 40 give 30 + 8 + 2 * 40 = 118.
    layout.height =
        static_cast<float>(metrics.ascent + metrics.descent + (layout.lineCount - 1) * lineStep);
    layout.atlasHeight = atlas.Height();
    return layout;
}

}  // namespace engine
