#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/picture/Picture.h"

typedef struct _RsvgHandle RsvgHandle;

namespace engine {

// An SVG document parsed by librsvg, drawn into pictures at whatever pixel size the screen
// needs, so art stays sharp at every resolution. A missing or damaged document gives one message
// in the log and empty pictures.
class SvgPicture {
  public:
    SvgPicture() = default;
    ~SvgPicture();
    SvgPicture(SvgPicture&& other) noexcept;
    SvgPicture& operator=(SvgPicture&& other) noexcept;
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    bool Load(const std::filesystem::path& file);
    // `name` only labels the message when the text is not a usable SVG.
    bool LoadText(std::string_view svg, const std::string& name);
    bool IsLoaded() const { return handle_ != nullptr; }

    // The size the document asks for (its width and height, else its viewBox), in pixels;
    // 0 x 0 when nothing is loaded.
    void NaturalSize(double& width, double& height) const;

    // The whole document fitted into width x height pixels: scaled to fit and centred, keeping
    // its aspect ratio. A height of 0 follows from the width and the natural aspect ratio.
    // Empty when nothing is loaded or the size is not positive.
    Picture Rasterise(int width, int height = 0) const;

    // Loads and rasterises in one step.
    static Picture Rasterise(const std::filesystem::path& file, int width, int height = 0);

  private:
    RsvgHandle* handle_ = nullptr;
    std::string name_;
};

}  // namespace engine
