#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/render/Texture.h"

namespace engine {

class PictureCache;

// The UI's pictures as textures: each picture is rasterised at the pixel size it is shown at
// (once per size) and uploaded once. Screen sizes change only with the window, so a steady HUD
// rasterises nothing.
class UIPictureTextures {
  public:
    // Largest side of a texture made here; bigger requests keep their aspect ratio.
    static constexpr int kMaxSide = 2048;

    explicit UIPictureTextures(PictureCache& pictures) : pictures_(pictures) {}
    UIPictureTextures(const UIPictureTextures&) = delete;
    UIPictureTextures& operator=(const UIPictureTextures&) = delete;
    ~UIPictureTextures();

    // The picture fitted into width x height pixels; null when the picture does not load (the
    // cache reports that once).
    const Texture* Get(const std::string& name, int width, int height);

    size_t Count() const { return textures_.size(); }
    // Frees every texture (a new screen size makes new ones).
    void Clear();

  private:
    PictureCache& pictures_;
    std::map<std::tuple<std::string, int, int>, Texture> textures_;
};

}  // namespace engine
