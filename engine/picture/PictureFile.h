#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/picture/Picture.h"

namespace engine {

// One of the game's picture files, loaded once and drawn at whatever size the screen needs.
// The desktop draws the SVG documents under assets/pictures with librsvg; the browser, which
// has no librsvg, loads the PNG files the web build rasterises from them on the build machine
// (tools/web/rasterise-pictures.sh). Either way a missing or damaged file gives one message
// and empty pictures.
class PictureFile {
  public:
    // The file of the picture `name` under `assetsDir` on this platform.
    static std::filesystem::path PathOf(const std::filesystem::path& assetsDir,
                                        const std::string& name);

    bool Load(const std::filesystem::path& file);
    bool IsLoaded() const;

    // The size the picture is drawn at on a 1080 x 1920 screen, in pixels; 0 x 0 when nothing
    // is loaded.
    void NaturalSize(double& width, double& height) const;

    // The whole picture fitted into width x height pixels: scaled to fit and centred, keeping
    // its aspect ratio. A height of 0 follows from the width and the natural aspect ratio.
    // Empty when nothing is loaded or the size is not positive.
    Picture Rasterise(int width, int height = 0) const;

  private:
    struct Impl;  // each back end's own, made by Load
    struct ImplDeleter {
        void operator()(Impl* impl) const;
    };
    std::unique_ptr<Impl, ImplDeleter> impl_;
};

}  // namespace engine
