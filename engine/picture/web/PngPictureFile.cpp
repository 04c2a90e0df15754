#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/picture/PictureFile.h"

namespace engine {

namespace {

// The build rasterises every picture at twice the size it states, so that a picture shown
// larger than that on a big screen is still drawn from enough pixels.
constexpr double kRasterScale = 2.0;

}  // namespace

struct PictureFile::Impl {
    Picture png;
};

void PictureFile::ImplDeleter::operator()(Impl* impl) const {
    delete impl;
}

std::filesystem::path PictureFile::PathOf(const std::filesystem::path& assetsDir,
                                          const std::string& name) {
    return assetsDir / "pictures" / (name + ".png");
}

bool PictureFile::Load(const std::filesystem::path& file) {
    impl_.reset(new Impl);
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Picture: %s is not a usable PNG: %s", file.c_str(), stbi_failure_reason());
        return false;
    }
    impl_->png.width = w;
    impl_->png.height = h;
    impl_->png.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool PictureFile::IsLoaded() const {
    return impl_ && !impl_->png.Empty();
}

void PictureFile::NaturalSize(double& width, double& height) const {
    width = height = 0;
    if (!IsLoaded()) return;
    width = impl_->png.width / kRasterScale;
    height = impl_->png.height / kRasterScale;
}

Picture PictureFile::Rasterise(int width, int height) const {
    Picture picture;
    if (!IsLoaded() || width <= 0 || height < 0) return picture;
    const Picture& png = impl_->png;
    if (height == 0)
        height = std::max(1, static_cast<int>(std::lround(double(width) * png.height / png.width)));

    // Fitted and centred, as the desktop's vector pictures are drawn.
    const double scale = std::min(double(width) / png.width, double(height) / png.height);
    const int fitW = std::clamp(static_cast<int>(std::lround(png.width * scale)), 1, width);
    const int fitH = std::clamp(static_cast<int>(std::lround(png.height * scale)), 1, height);
    std::vector<uint8_t> fitted(static_cast<size_t>(fitW) * fitH * 4);
    // Straight alpha: the resampler weighs colours by their alpha, so edges do not darken.
    stbir_resize_uint8_generic(png.rgba.data(), png.width, png.height, 0, fitted.data(), fitW, fitH,
                               0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                               STBIR_COLORSPACE_SRGB, nullptr);

    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const int left = (width - fitW) / 2, top = (height - fitH) / 2;
    for (int y = 0; y < fitH; ++y) {
        std::copy_n(&fitted[static_cast<size_t>(y) * fitW * 4], static_cast<size_t>(fitW) * 4,
                    &picture.rgba[(static_cast<size_t>(y + top) * width + left) * 4]);
    }
    return picture;
}

}  // namespace engine
