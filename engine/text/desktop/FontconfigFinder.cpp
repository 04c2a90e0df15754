/*
 * Finds an installed font file by family and style through fontconfig. Locate builds a pattern,
 * takes the best match and accepts it only if HasValue confirms the family, since fontconfig
 * offers a substitute when the wanted one is absent.
 */
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "engine/text/FontFinder.h"

namespace engine {

namespace {

// Whether any of the pattern's values for `object` (families and styles come in several
// languages) equals `wanted`, ignoring case.
bool HasValue(FcPattern* pattern, const char* object, const std::string& wanted) {
    FcChar8* value = nullptr;
    // Asking for an index past the last value ends the loop.
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(value), wanted.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<FontFace> FontFinder::Locate(const std::string& family, const std::string& style) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // FcFontMatch expects both substitution steps to have been applied to the pattern first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0;
    // Only the family must agree. A different style is accepted and reported as found, so asking
    // for Bold may return a face marked Regular.
    if (HasValue(match, FC_FAMILY, family) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcChar8* foundStyle = nullptr;
        FcPatternGetString(match, FC_STYLE, 0, &foundStyle);
        // Both strings belong to match, so the face is built before match is destroyed.
        face = FontFace{family, foundStyle ? reinterpret_cast<const char*>(foundStyle) : style,
                        reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
}

const char* FontFinder::MissingAdvice() {
    return "install the Debian package fonts-noto-cjk";
}

}  // namespace engine
