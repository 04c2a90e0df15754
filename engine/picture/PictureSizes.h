#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// The size each picture asks for in its file (an SVG's width and height), for images that take
// their picture's own size. Headless runs have no renderer, so this reads the documents itself,
// each once, from the assets folder named at start.
class PictureSizes {
  public:
    static void UseAssets(const std::filesystem::path& assetsDir);
    // False (and `size` untouched) before UseAssets or for a picture that does not load.
    static bool NaturalSize(const std::string& name, Vector2& size);
};

}  // namespace engine
