#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/picture/Picture.h"
#include "engine/picture/PictureFile.h"

namespace engine {

// The game's pictures by name: "coin" is the file pictures/coin.svg under the assets folder
// (its PNG in the browser, see PictureFile). Each file is loaded once and each size rasterised
// once. A missing or damaged file gives one message, however often it is asked for, and an
// empty picture.
class PictureCache {
  public:
    explicit PictureCache(std::filesystem::path assetsDir);

    // The picture at width x height pixels; a height of 0 keeps the file's aspect ratio, and
    // a width of 0 too takes the file's own size. The reference stays valid until Clear().
    const Picture& Get(const std::string& name, int width = 0, int height = 0);

    // Whether the named file parses (reports it once when it does not).
    bool Has(const std::string& name);

    // The file's own size in pixels; 0 x 0 when it does not load.
    void NaturalSize(const std::string& name, double& width, double& height);

    std::filesystem::path PathOf(const std::string& name) const;
    size_t RasterisedCount() const { return pictures_.size(); }
    void Clear();

  private:
    const PictureFile& Document(const std::string& name);

    std::filesystem::path assetsDir_;
    std::map<std::string, std::unique_ptr<PictureFile>> documents_;
    std::map<std::tuple<std::string, int, int>, Picture> pictures_;
};

}  // namespace engine
