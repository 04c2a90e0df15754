/*
 * Finds fonts among a fixed table of bundled files instead of searching a system. Locate needs an
 * exact, case-sensitive family name and the style "Regular", and returns a face only if its file
 * exists.
 */
#include <filesystem>

#include "engine/text/FontFinder.h"

namespace engine {

namespace {

// The page's file system holds the subsets at these paths (app/web/CMakeLists.txt).
struct Bundled {
    const char* family;
    const char* file;
};
constexpr Bundled kBundled[] = {
    {"Noto Sans CJK SC", "/fonts/NotoSansCJKsc-subset.otf"},
    {"Noto Sans CJK TC", "/fonts/NotoSansCJKtc-subset.otf"},
};

}  // namespace

std::optional<FontFace> FontFinder::Locate(const std::string& family, const std::string& style) {
    if (style != "Regular") return std::nullopt;
    for (const Bundled& bundled : kBundled) {
        std::error_code ec;
        // Passing ec makes a file system error count as a missing file instead of throwing.
        if (family == bundled.family && std::filesystem::exists(bundled.file, ec))
            return FontFace{family, style, bundled.file, 0};
    }
    return std::nullopt;
}

const char* FontFinder::MissingAdvice() {
    return "the web build ships it: build again with tools/build-web.sh";
}

}  // namespace engine
