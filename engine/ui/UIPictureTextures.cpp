/*
 * Caches one texture per picture name and final pixel size, rasterising through the picture cache
 * on a miss and owning the textures until Clear or destruction.
 */
#include "engine/ui/UIPictureTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/picture/PictureCache.h"

namespace engine {

UIPictureTextures::~UIPictureTextures() {
    Clear();
}

void UIPictureTextures::Clear() {
    for (auto& [key, texture] : textures_) Texture::Destroy(texture);
    textures_.clear();
}

const Texture* UIPictureTextures::Get(const std::string& name, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (int side = std::max(width, height); side > kMaxSide) {
        // A 4096 x 1024 request gives 0.5, hence 2048 x 512. This comes before the key is built,
        // so requests that shrink to the same size share a texture.
        float shrink = static_cast<float>(kMaxSide) / side;
        width = std::max(1, static_cast<int>(std::lround(width * shrink)));
        height = std::max(1, static_cast<int>(std::lround(height * shrink)));
    }
    auto key = std::make_tuple(name, width, height);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.width > 0 ? &found->second : nullptr;
    const Picture& picture = pictures_.Get(name, width, height);
    Texture texture;
    if (!picture.Empty())
        texture = Texture::Create(picture.width, picture.height, picture.rgba.data(), true);
    // Failures are stored too, so they are not retried until Clear. Map entries do not move, so
    // returned pointers survive later insertions.
    auto& stored = textures_.emplace(key, texture).first->second;
    return stored.width > 0 ? &stored : nullptr;
}

}  // namespace engine
