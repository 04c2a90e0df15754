#pragma once

#include <string_view>
#include <vector>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextStyle.h"

namespace engine {

// One glyph to draw: a rectangle in layout pixels (origin at the text box's top-left, y down)
// and the matching rectangle of the atlas in 0..1 texture coordinates (v down, row 0 first).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    char32_t codepoint = 0;
};

// A UTF-8 string set into lines of glyph quads. Lines break at "\n", and when wrapping at spaces
// and between CJK characters, never before closing punctuation such as "！" or "，" nor after
// opening punctuation. Each line is aligned within maxWidth, or within the widest line when
// there is no wrap width. Glyphs without ink (spaces) move the pen but give no quad.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    float width = 0;   // the widest line, trailing spaces left out
    float height = 0;  // from the first line's top to the last line's lowest descent
    int lineCount = 0;
    int atlasHeight = 0;  // the atlas height the v coordinates were computed for

    static TextLayout Build(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style);

    // False once the atlas has grown since this layout was built: its v coordinates are stale
    // and the text needs building again.
    bool IsCurrent(const GlyphAtlas& atlas) const { return atlasHeight == atlas.Height(); }
};

}  // namespace engine
