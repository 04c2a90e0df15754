/*
 * Answers size questions from one process-wide PictureCache, which stays null until UseAssets
 * creates it.
 */
#include "engine/picture/PictureSizes.h"

#include <memory>

#include "engine/picture/PictureCache.h"

namespace engine {

namespace {
std::unique_ptr<PictureCache>& Documents() {
    static std::unique_ptr<PictureCache> cache;
    return cache;
}
}  // namespace

void PictureSizes::UseAssets(const std::filesystem::path& assetsDir) {
    // A repeated call replaces the cache, dropping every document already read.
    Documents() = std::make_unique<PictureCache>(assetsDir);
}

bool PictureSizes::NaturalSize(const std::string& name, Vector2& size) {
    if (!Documents() || name.empty()) return false;
    double w = 0, h = 0;
    Documents()->NaturalSize(name, w, h);
    // The size is written only after this check, so a failure leaves the caller's value alone.
    if (w <= 0 || h <= 0) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace engine
