#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class PictureCache;

// The UI's pictures as textures: each picture is rasterised at the pixel size it is shown at
// (once per size) and uploaded once. Screen sizes change only with the window, so a steady HUD
// rasterises nothing. Pictures share a few large textures (pages), each one ringed by a copy of
// its edge pixels, so that a HUD of many pictures draws without switching textures (on a CPU
// renderer every switch copies the whole sampler state) and samples exactly as a texture of its
// own clamped at its edges would.
class UIPictureTextures {
  public:
    // Largest side of a texture made here; bigger requests keep their aspect ratio.
    static constexpr int kMaxSide = 2048;
    // The side of a shared page; a picture that does not fit in one has a texture of its own.
    static constexpr int kPageSide = 2048;

    // Where a picture lies: its texture and the part of it the picture fills (uv as the quad
    // batch takes it, 0..1 with (0, 0) at the top-left).
    struct Placed {
        Texture texture;
        Rect uv = Rect::Unit();
        // Maps a uv rectangle of the picture to the same part of its texture.
        Rect Map(const Rect& pictureUv) const {
            return {uv.x + pictureUv.x * uv.width, uv.y + pictureUv.y * uv.height,
                    pictureUv.width * uv.width, pictureUv.height * uv.height};
        }
    };

    explicit UIPictureTextures(PictureCache& pictures) : pictures_(pictures) {}
    UIPictureTextures(const UIPictureTextures&) = delete;
    UIPictureTextures& operator=(const UIPictureTextures&) = delete;
    ~UIPictureTextures();

    // The picture fitted into width x height pixels; null when the picture does not load (the
    // cache reports that once).
    const Placed* Get(const std::string& name, int width, int height);

    size_t Count() const { return placed_.size(); }
    size_t TextureCount() const { return pages_.size() + own_.size(); }
    // Frees every texture (a new screen size makes new ones).
    void Clear();

  private:
    // A page fills row by row: pictures side by side on a shelf as tall as its tallest.
    struct Page {
        Texture texture;
        int shelfY = 0, shelfHeight = 0, x = 0;
    };
    Placed Place(int width, int height, const uint8_t* rgba);

    PictureCache& pictures_;
    std::map<std::tuple<std::string, int, int>, Placed> placed_;
    std::vector<Page> pages_;
    std::vector<Texture> own_;
    std::vector<uint8_t> ringed_;
};

}  // namespace engine
