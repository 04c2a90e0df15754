#pragma once

namespace engine {

// One glyph in the atlas. Positions are in atlas pixels; offsets place the glyph's pixels
// relative to the pen, which sits on the baseline (y grows downwards, so a letter's top has a
// negative offsetY).
struct Glyph {
    int x = 0;  // top-left of the glyph's pixels in the atlas
    int y = 0;
    int width = 0;  // 0 for a glyph with no ink, such as a space
    int height = 0;
    int offsetX = 0;  // from the pen to the pixels' left edge
    int offsetY = 0;  // from the baseline to the pixels' top edge
    int advance = 0;  // how far the pen moves on after this glyph
};

// Vertical measures of a face at one size, in pixels.
struct FontMetrics {
    int ascent = 0;    // baseline below the line's top
    int descent = 0;   // lowest ink below the baseline (positive)
    int lineSkip = 0;  // from one baseline to the next
};

}  // namespace engine
