/*
 * Packs glyph coverage into one image that can grow taller, and remembers where each glyph landed.
 * Find answers from the map; on a miss Rasterise has SDL_ttf draw the glyph, trims it to its inked
 * pixels, asks Reserve for a spot and copies the coverage there. Metrics and Kerning only query
 * the face and leave the image alone.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Empty pixels kept between glyphs, so filtering at a glyph's edge never samples its neighbour.
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int width, int height, int maxHeight)
    : fonts_(fonts), width_(width), height_(height), maxHeight_(std::max(height, maxHeight)) {
    assert(width > 0 && height > 0);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

const Glyph* GlyphAtlas::Find(FontId font, int pixelSize, char32_t codepoint) {
    const Key key{font, pixelSize, codepoint};
    // A map's nodes stay put, so a returned pointer remains good while later glyphs are added.
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return &found->second;
    Glyph glyph;
    // A failure is not remembered: the next call for the same key tries to rasterise again.
    if (!Rasterise(font, pixelSize, codepoint, glyph)) return nullptr;
    return &glyphs_.emplace(key, glyph).first->second;
}

FontMetrics GlyphAtlas::Metrics(FontId font, int pixelSize) {
    TTF_Font* face = fonts_.Open(font, pixelSize);
    if (!face) return {};
    // SDL_ttf reports the descent as a negative number, so -7 becomes the positive 7 that
    // FontMetrics holds.
    return {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

int GlyphAtlas::Kerning(FontId font, int pixelSize, char32_t previous, char32_t next) {
    TTF_Font* face = fonts_.Open(font, pixelSize);
    if (!face) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face, previous, next);
}

std::vector<uint8_t> GlyphAtlas::ToRgba() const {
    std::vector<uint8_t> rgba(pixels_.size() * 4, 255);
    for (size_t i = 0; i < pixels_.size(); ++i) rgba[i * 4 + 3] = pixels_[i];
    return rgba;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    // Growth only adds height, so a block too wide for a row is refused before the shelf is
    // touched. With the gap counted, 1023 is the widest block for a width of 1024.
    if (w + kGap > width_) return false;
    // At width 1024 with shelfX_ at 1000, a 30 wide glyph needs 1031, so it opens a new shelf
    // below.
    if (shelfX_ + w + kGap > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The height doubles until the block fits or the cap is reached, for example 512, 1024, 2048,
    // 4096.
    while (shelfY_ + h + kGap > height_) {
        if (height_ >= maxHeight_) return false;
        // Growing keeps every glyph where it is; only the image gets taller.
        height_ = std::min(height_ * 2, maxHeight_);
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    // The gap is part of the shelf's height, which leaves a blank row above the next shelf.
    shelfHeight_ = std::max(shelfHeight_, h + kGap);
    return true;
}

bool GlyphAtlas::Rasterise(FontId font, int pixelSize, char32_t codepoint, Glyph& glyph) {
    TTF_Font* face = fonts_.Open(font, pixelSize);
    if (!face) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        advance = 0;
    }
    glyph.advance = advance;

    // SDL_ttf draws the glyph into a line-high cell: the baseline sits `ascent` rows down, and
    // the pen starts right of the left edge by however far the glyph reaches left of it.
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!cell) return true;  // nothing to draw: an advance only
    SDL_Surface* argb = cell;
    if (cell->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The alpha lookup below shifts by 24 bits, which is right only when alpha is the top byte
        // of a 32-bit pixel.
        argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    if (!argb) {
        SDL_FreeSurface(cell);
        return true;
    }
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may exceed four times the width, so rows are stepped in bytes
        // before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Keep only the inked part of the cell.
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    bool stored = true;
    // Without ink, right stays -1 and the glyph keeps a zero size with its advance; it still
    // counts as stored, so Find caches it.
    if (right >= left) {
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        int atX = 0, atY = 0;
        if (Reserve(w, h, atX, atY)) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    pixels_[static_cast<size_t>(atY + y) * width_ + atX + x] =
                        alphaAt(left + x, top + y);
                }
            }
            glyph.x = atX;
            glyph.y = atY;
            glyph.width = w;
            glyph.height = h;
            // With minX at -2 the pen sits in column 2 of the cell, so ink starting in column 0
            // gets offsetX -2.
            glyph.offsetX = left - std::max(0, -minX);
            // Ink starting in row 5 under an ascent of 30 gives -25, that is 25 pixels above the
            // baseline.
            glyph.offsetY = top - TTF_FontAscent(face);
            ++version_;
        } else {
            if (!reportedFull_) {
                Log::Warning("Text: the glyph atlas is full (%dx%d); new glyphs are not drawn",
                             width_, height_);
                reportedFull_ = true;
            }
            stored = false;
        }
    }
    SDL_UnlockSurface(argb);
    // When no conversion was needed, argb is the cell itself and must be freed only once.
    if (argb != cell) SDL_FreeSurface(argb);
    SDL_FreeSurface(cell);
    return stored;
}

}  // namespace engine
