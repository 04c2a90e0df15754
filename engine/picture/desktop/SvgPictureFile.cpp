/*
 * Backs PictureFile with an SVG document: Load puts a fresh SvgPicture behind impl_, and the other
 * methods forward to it, answering as unloaded while impl_ is still null.
 */
#include "engine/picture/PictureFile.h"
#include "engine/picture/desktop/SvgPicture.h"

namespace engine {

struct PictureFile::Impl {
    SvgPicture svg;
};

void PictureFile::ImplDeleter::operator()(Impl* impl) const {
    delete impl;
}

std::filesystem::path PictureFile::PathOf(const std::filesystem::path& assetsDir,
                                          const std::string& name) {
    return assetsDir / "pictures" / (name + ".svg");
}

bool PictureFile::Load(const std::filesystem::path& file) {
    // Replacing the whole Impl drops the earlier document, even when the new load then fails.
    impl_.reset(new Impl);
    return impl_->svg.Load(file);
}

bool PictureFile::IsLoaded() const {
    return impl_ && impl_->svg.IsLoaded();
}

void PictureFile::NaturalSize(double& width, double& height) const {
    width = height = 0;
    if (impl_) impl_->svg.NaturalSize(width, height);
}

Picture PictureFile::Rasterise(int width, int height) const {
    return impl_ ? impl_->svg.Rasterise(width, height) : Picture();
}

}  // namespace engine
