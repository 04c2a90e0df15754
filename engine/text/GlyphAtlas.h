#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/Glyph.h"

namespace engine {

// Rasterised glyphs packed into one alpha (coverage) image in CPU memory. A glyph is drawn the
// first time a (font, size, code point) is asked for and kept from then on, so steady text costs
// no rasterising. The renderer uploads Pixels() as a texture whenever Version() has moved since
// its last upload. When a shelf no longer fits, the image grows taller (width stays); past
// maxHeight new glyphs are refused with one message. Main thread only.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(FontLibrary& fonts, int width = 1024, int height = 512,
                        int maxHeight = 4096);

    // The glyph, rasterised on first use. nullptr for an unknown font or size, or a full atlas.
    const Glyph* Find(FontId font, int pixelSize, char32_t codepoint);

    // Ascent, descent and line skip of the face at `pixelSize`; zeros for an unknown font.
    FontMetrics Metrics(FontId font, int pixelSize);

    // The pen adjustment between two neighbouring code points (0 when the face has none).
    int Kerning(FontId font, int pixelSize, char32_t previous, char32_t next);

    // Coverage 0..255, Width() bytes per row, top row first.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // The same image as white RGBA with the coverage in alpha, for uploads that want 4 channels.
    std::vector<uint8_t> ToRgba() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Moves on every change of the pixels (a new glyph or growth); never moves back.
    uint64_t Version() const { return version_; }
    size_t GlyphCount() const { return glyphs_.size(); }
    FontLibrary& Fonts() { return fonts_; }

  private:
    using Key = std::tuple<FontId, int, char32_t>;

    // Finds room for a w x h block; false when even the largest atlas is full.
    bool Reserve(int w, int h, int& x, int& y);
    bool Rasterise(FontId font, int pixelSize, char32_t codepoint, Glyph& glyph);

    FontLibrary& fonts_;
    int width_;
    int height_;
    int maxHeight_;
    std::vector<uint8_t> pixels_;
    std::map<Key, Glyph> glyphs_;
    uint64_t version_ = 1;
    // The shelf being filled: glyphs go left to right, a new shelf starts below the tallest.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool reportedFull_ = false;
};

}  // namespace engine
