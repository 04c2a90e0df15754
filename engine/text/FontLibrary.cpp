/*
 * Registers font faces and opens them on demand through SDL_ttf. Add checks a face once and gives
 * its index in faces_ as the id; Open turns an id and a pixel size into a font kept in opened_,
 * which the library owns until it is destroyed. Faces are never removed, so an id stays valid.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/text/FontFinder.h"

namespace engine {

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error("Text: SDL_ttf did not start: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit shuts down the library they belong to.
    for (auto& [key, font] : opened_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

std::optional<FontFace> FontLibrary::Locate(const std::string& family, const std::string& style) {
    return FontFinder::Locate(family, style);
}

FontId FontLibrary::Add(const std::string& family, std::string& error, const std::string& style) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].family == family && faces_[i].style == style) return static_cast<FontId>(i);
    }
    if (!ttfReady_) {
        error = "Text: SDL_ttf did not start, so no font can be opened";
        return kNoFont;
    }
    std::optional<FontFace> face = Locate(family, style);
    if (!face) {
        error = "Text: the font \"" + family + "\" (" + style + ") is not installed; " +
                FontFinder::MissingAdvice();
        return kNoFont;
    }
    // Open once now, so a damaged file is reported at start and not at the first label.
    TTF_Font* probe = TTF_OpenFontIndex(face->file.c_str(), 16, face->index);
    if (!probe) {
        error = "Text: the font file " + face->file + " (face " + std::to_string(face->index) +
                ") does not open: " + TTF_GetError();
        return kNoFont;
    }
    TTF_CloseFont(probe);
    // Keeps the style that was asked for, not the one the finder reported, so the duplicate check
    // above matches on the next Add.
    face->style = style;
    faces_.push_back(*face);
    return static_cast<FontId>(faces_.size() - 1);
}

bool FontLibrary::AddGameFonts(std::string& error) {
    simplified_ = Add(kSimplifiedChinese, error);
    // Stops here so that the error describes the first face that failed.
    if (simplified_ == kNoFont) return false;
    traditional_ = Add(kTraditionalChinese, error);
    return traditional_ != kNoFont;
}

TTF_Font* FontLibrary::Open(FontId font, int pixelSize) {
    const FontFace* face = Face(font);
    if (!face || pixelSize < 1) return nullptr;
    // The size is part of the key: face 0 at 16 and at 24 pixels are two separate fonts.
    auto found = opened_.find({font, pixelSize});
    if (found != opened_.end()) return found->second;
    // At SDL_ttf's 72 dpi a point is a pixel, so the size is pixels per em.
    TTF_Font* opened = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
    if (!opened) {
        Log::Error("Text: %s at %d px does not open: %s", face->family.c_str(), pixelSize,
                   TTF_GetError());
    }
    // A failure is remembered too, so it is reported once.
    opened_[{font, pixelSize}] = opened;
    return opened;
}

const FontFace* FontLibrary::Face(FontId font) const {
    // Also turns away kNoFont, which is -1.
    if (font < 0 || font >= FontCount()) return nullptr;
    // Points into faces_, so a later Add that grows the vector can leave it dangling.
    return &faces_[font];
}

}  // namespace engine
