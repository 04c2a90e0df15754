/*
 * Caches pictures in two layers: parsed documents by name, and finished pixels by name and
 * requested size. Get fills the second from the first, so a new size of a known picture needs no
 * second load.
 */
#include "engine/picture/PictureCache.h"

#include <cmath>
#include <utility>

namespace engine {

PictureCache::PictureCache(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::filesystem::path PictureCache::PathOf(const std::string& name) const {
    return PictureFile::PathOf(assetsDir_, name);
}

const PictureFile& PictureCache::Document(const std::string& name) {
    auto found = documents_.find(name);
    if (found != documents_.end()) return *found->second;
    // A failed load is kept too (as an empty document), so it is reported only once.
    auto svg = std::make_unique<PictureFile>();
    svg->Load(PathOf(name));
    return *documents_.emplace(name, std::move(svg)).first->second;
}

const Picture& PictureCache::Get(const std::string& name, int width, int height) {
    // The key holds the size as requested, so 0 x 0 and the same natural size spelled out are
    // separate entries.
    const auto key = std::make_tuple(name, width, height);
    auto found = pictures_.find(key);
    if (found != pictures_.end()) return found->second;
    const PictureFile& svg = Document(name);
    int w = width;
    int h = height;
    // Without a width the given height is ignored too. Fractions round up, so 12.2 becomes 13; an
    // unloaded document gives 0 x 0 and thus an empty picture.
    if (w <= 0) {
        double naturalW = 0, naturalH = 0;
        svg.NaturalSize(naturalW, naturalH);
        w = static_cast<int>(std::ceil(naturalW));
        h = static_cast<int>(std::ceil(naturalH));
    }
    return pictures_.emplace(key, svg.Rasterise(w, h)).first->second;
}

bool PictureCache::Has(const std::string& name) {
    return Document(name).IsLoaded();
}

void PictureCache::NaturalSize(const std::string& name, double& width, double& height) {
    Document(name).NaturalSize(width, height);
}

// Failed documents go as well, so the next request tries their files again.
void PictureCache::Clear() {
    pictures_.clear();
    documents_.clear();
}

}  // namespace engine
