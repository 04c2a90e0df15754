#pragma once

#include <optional>
#include <string>

#include "engine/text/FontFace.h"

namespace engine {

// Where this platform keeps the game's faces. The desktop asks fontconfig for the installed
// family; the browser has no fontconfig and opens the subsets the web build makes of the same
// families (tools/web/subset-fonts.sh), which it ships beside the game.
class FontFinder {
  public:
    // The face of `family` in `style`; empty when that family is not there (another family
    // never stands in for it: it would lack the CJK glyphs).
    static std::optional<FontFace> Locate(const std::string& family, const std::string& style);
    // What a player can do about a missing face.
    static const char* MissingAdvice();
};

}  // namespace engine
