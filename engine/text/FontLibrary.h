#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

using FontId = int;
inline constexpr FontId kNoFont = -1;

// The faces text is drawn with, found (FontFinder) when the game starts and opened with
// SDL_ttf at whatever pixel sizes are asked for (each size once). Main thread only.
class FontLibrary {
  public:
    // The game's two faces. English uses the Simplified one: its Latin letters are the same, and
    // it carries the full-width punctuation the English texts use too.
    static constexpr const char* kSimplifiedChinese = "Noto Sans CJK SC";
    static constexpr const char* kTraditionalChinese = "Noto Sans CJK TC";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The installed face of `family` in `style`. Empty when that family is not installed: we
    // refuse fontconfig's substitute, since another family would lack the CJK glyphs.
    static std::optional<FontFace> Locate(const std::string& family,
                                          const std::string& style = "Regular");

    // Locates `family` and checks that it opens. On failure: kNoFont, and `error` says which font
    // is missing and which package provides it. Adding a family twice gives the same id.
    FontId Add(const std::string& family, std::string& error, const std::string& style = "Regular");

    // Adds both game faces; false with `error` when either is missing, which the game reports
    // at start rather than drawing empty labels.
    bool AddGameFonts(std::string& error);
    FontId Simplified() const { return simplified_; }
    FontId Traditional() const { return traditional_; }

    // The face opened at `pixelSize` pixels per em; nullptr for an unknown id or a size below 1.
    TTF_Font* Open(FontId font, int pixelSize);

    const FontFace* Face(FontId font) const;
    int FontCount() const { return static_cast<int>(faces_.size()); }

  private:
    std::vector<FontFace> faces_;
    std::map<std::pair<FontId, int>, TTF_Font*> opened_;
    FontId simplified_ = kNoFont;
    FontId traditional_ = kNoFont;
    bool ttfReady_ = false;
};

}  // namespace engine
