#pragma once

#include "engine/text/FontLibrary.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a string is set: face, size, horizontal alignment and the width it wraps to.
struct TextStyle {
    FontId font = kNoFont;
    int pixelSize = 32;
    TextAlign align = TextAlign::Left;
    // Lines break before they grow wider than this; 0 keeps each paragraph on one line.
    float maxWidth = 0;
    // Distance between baselines as a multiple of the face's own line skip.
    float lineSpacing = 1;
};

}  // namespace engine
