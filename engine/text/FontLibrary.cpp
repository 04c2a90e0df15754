#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Whether any of the pattern's values for `object` (families and styles come in several
// languages) equals `wanted`, ignoring case.
bool HasValue(FcPattern* pattern, const char* object, const std::string& wanted) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(value), wanted.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error("Text: SDL_ttf did not start: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : opened_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

std::optional<FontFace> FontLibrary::Locate(const std::string& family, const std::string& style) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0;
    if (HasValue(match, FC_FAMILY, family) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcChar8* foundStyle = nullptr;
        FcPatternGetString(match, FC_STYLE, 0, &foundStyle);
        face = FontFace{family, foundStyle ? reinterpret_cast<const char*>(foundStyle) : style,
                        reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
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
        error = "Text: the font \"" + family + "\" (" + style +
                ") is not installed; install the Debian package fonts-noto-cjk";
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
    face->style = style;
    faces_.push_back(*face);
    return static_cast<FontId>(faces_.size() - 1);
}

bool FontLibrary::AddGameFonts(std::string& error) {
    simplified_ = Add(kSimplifiedChinese, error);
    if (simplified_ == kNoFont) return false;
    traditional_ = Add(kTraditionalChinese, error);
    return traditional_ != kNoFont;
}

TTF_Font* FontLibrary::Open(FontId font, int pixelSize) {
    const FontFace* face = Face(font);
    if (!face || pixelSize < 1) return nullptr;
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
    if (font < 0 || font >= FontCount()) return nullptr;
    return &faces_[font];
}

}  // namespace engine
