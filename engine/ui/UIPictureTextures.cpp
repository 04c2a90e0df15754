/*
 * Keeps UI pictures as textures, keyed by name and pixel size. A request is clamped, looked up,
 * and on a miss rasterised by the picture cache and packed into a shared page, or given its own
 * texture when too big. The stored entries hold copies of the page and own textures, so all three
 * containers are emptied together.
 */
#include "engine/ui/UIPictureTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/picture/PictureCache.h"

namespace engine {

UIPictureTextures::~UIPictureTextures() {
    Clear();
}

void UIPictureTextures::Clear() {
    for (Page& page : pages_) Texture::Destroy(page.texture);
    for (Texture& texture : own_) Texture::Destroy(texture);
    // Pointers handed out by Get die here with the map.
    pages_.clear();
    own_.clear();
    placed_.clear();
}

UIPictureTextures::Placed UIPictureTextures::Place(int width, int height, const uint8_t* rgba) {
    const int w = width + 2, h = height + 2;  // with the ring of edge pixels
    // The longest side that still fits a page is 2046, as 2046 + 2 = 2048.
    if (w > kPageSide || h > kPageSide) {
        Placed own;
        own.texture = Texture::Create(width, height, rgba, true);
        own_.push_back(own.texture);
        return own;
    }
    // Only the newest page is tried; room left on earlier ones stays unused.
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->x + w > kPageSide) {  // the next shelf
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->x = 0;
    }
    if (!page || page->shelfY + h > kPageSide) {
        pages_.emplace_back();
        page = &pages_.back();
        std::vector<uint8_t> clear(static_cast<size_t>(kPageSide) * kPageSide * 4, 0);
        page->texture = Texture::Create(kPageSide, kPageSide, clear.data(), true);
    }
    // The picture with each edge pixel repeated once outward, corners too: bilinear samples
    // at its rim then blend only copies of the rim, as clamping to the edge does.
    ringed_.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        int sy = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            int sx = std::clamp(x - 1, 0, width - 1);
            std::memcpy(&ringed_[(static_cast<size_t>(y) * w + x) * 4],
                        rgba + (static_cast<size_t>(sy) * width + sx) * 4, 4);
        }
    }
    Texture::UpdatePart(page->texture, page->x, page->shelfY, w, h, ringed_.data());
    Placed placed;
    placed.texture = page->texture;
    const float side = static_cast<float>(kPageSide);
    // The uv leaves out the ring: a picture 100 wide at x 0 spans 1/2048 to 101/2048.
    placed.uv = {(page->x + 1) / side, (page->shelfY + 1) / side, width / side, height / side};
    page->x += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return placed;
}

const UIPictureTextures::Placed* UIPictureTextures::Get(const std::string& name, int width,
                                                        int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (int side = std::max(width, height); side > kMaxSide) {
        // A 4096 x 1024 request shrinks by 0.5 to 2048 x 512.
        float shrink = static_cast<float>(kMaxSide) / side;
        width = std::max(1, static_cast<int>(std::lround(width * shrink)));
        height = std::max(1, static_cast<int>(std::lround(height * shrink)));
    }
    auto key = std::make_tuple(name, width, height);
    auto found = placed_.find(key);
    // A failed load is stored too, so later calls return null without asking the cache again.
    if (found != placed_.end()) return found->second.texture.width > 0 ? &found->second : nullptr;
    const Picture& picture = pictures_.Get(name, width, height);
    Placed placed;
    if (!picture.Empty()) placed = Place(picture.width, picture.height, picture.rgba.data());
    // Map nodes do not move on insertion, so the returned pointer lasts until Clear.
    auto& stored = placed_.emplace(key, placed).first->second;
    return stored.texture.width > 0 ? &stored : nullptr;
}

}  // namespace engine
