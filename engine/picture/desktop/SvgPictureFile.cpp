#include "engine/picture/PictureFile.h"
#include "engine/picture/desktop/SvgPicture.h"

namespace engine {

struct PictureFile::Impl {
    SvgPicture svg;
};

PictureFile::PictureFile() : impl_(std::make_unique<Impl>()) {}
PictureFile::~PictureFile() = default;
PictureFile::PictureFile(PictureFile&&) noexcept = default;
PictureFile& PictureFile::operator=(PictureFile&&) noexcept = default;

std::filesystem::path PictureFile::PathOf(const std::filesystem::path& assetsDir,
                                          const std::string& name) {
    return assetsDir / "pictures" / (name + ".svg");
}

bool PictureFile::Load(const std::filesystem::path& file) {
    return impl_->svg.Load(file);
}

bool PictureFile::IsLoaded() const {
    return impl_->svg.IsLoaded();
}

void PictureFile::NaturalSize(double& width, double& height) const {
    impl_->svg.NaturalSize(width, height);
}

Picture PictureFile::Rasterise(int width, int height) const {
    return impl_->svg.Rasterise(width, height);
}

}  // namespace engine
