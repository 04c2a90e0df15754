/*
 * Parses an SVG with librsvg, from a file or from memory, and draws it through cairo into a
 * Picture. The object owns one reference to the librsvg handle, and a null handle means nothing is
 * loaded: sizes are then 0 x 0 and pictures empty. Both loaders drop the previous document first,
 * so a failed load leaves none behind.
 */
#include "engine/picture/desktop/SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Takes ownership of the error and frees it, so callers must not touch it afterwards. A null error
// is accepted.
void Report(const std::string& name, GError* error) {
    // librsvg's parser messages end in a newline and may hold several; keep it to one line.
    std::string message = error ? error->message : "unknown error";
    std::replace(message.begin(), message.end(), '\n', ' ');
    while (!message.empty() && message.back() == ' ') message.pop_back();
    Log::Error("Picture: %s is not a usable SVG: %s", name.c_str(), message.c_str());
    if (error) g_error_free(error);
}

}  // namespace

SvgPicture::~SvgPicture() {
    if (handle_) g_object_unref(handle_);
}

// The source is left with a null handle, so its destructor does not release the reference that
// moved here.
SvgPicture::SvgPicture(SvgPicture&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), name_(std::move(other.name_)) {}

SvgPicture& SvgPicture::operator=(SvgPicture&& other) noexcept {
    // Without this check a self-move would release the handle and then go on using it.
    if (this != &other) {
        if (handle_) g_object_unref(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        name_ = std::move(other.name_);
    }
    return *this;
}

bool SvgPicture::Load(const std::filesystem::path& file) {
    *this = SvgPicture();
    // Stored before parsing, because the failure message below needs it.
    name_ = file.string();
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_file(name_.c_str(), &error);
    if (!handle_) Report(name_, error);
    return handle_ != nullptr;
}

bool SvgPicture::LoadText(std::string_view svg, const std::string& name) {
    *this = SvgPicture();
    name_ = name;
    GError* error = nullptr;
    handle_ =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle_) Report(name_, error);
    return handle_ != nullptr;
}

void SvgPicture::NaturalSize(double& width, double& height) const {
    width = height = 0;
    if (!handle_) return;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle_, &width, &height)) return;
    // Width and height in percent: the viewBox is the only size the document states.
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle_, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    // With a viewBox of 0 0 40 30 the size becomes 40 x 30. With neither size nor viewBox it is 0
    // x 0, and Rasterise cannot derive a height from that.
    if (hasViewBox) {
        width = viewBox.width;
        height = viewBox.height;
    } else {
        width = height = 0;
    }
}

Picture SvgPicture::Rasterise(int width, int height) const {
    Picture picture;
    if (!handle_ || width <= 0 || height < 0) return picture;
    if (height == 0) {
        double naturalW = 0, naturalH = 0;
        NaturalSize(naturalW, naturalH);
        if (naturalW <= 0 || naturalH <= 0) return picture;
        // For a natural size of 40 x 30, width 100 gives height 75. The minimum of 1 keeps very
        // flat pictures drawable: 1000 x 10 at width 10 would otherwise round to 0.
        height = std::max(1, static_cast<int>(std::lround(width * naturalH / naturalW)));
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of the surface, not by a null pointer, and a failed
    // surface may still be passed to destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Log::Error("Picture: no memory for %s at %dx%d", name_.c_str(), width, height);
        cairo_surface_destroy(surface);
        return picture;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle_, cr, &viewport, &error);
    cairo_destroy(cr);
    // Finishes pending drawing, which cairo requires before the pixels are read directly.
    cairo_surface_flush(surface);
    if (!drawn) {
        Report(name_, error);
        cairo_surface_destroy(surface);
        return picture;
    }

    // Cairo keeps premultiplied ARGB in native-endian words; textures want straight RGBA bytes.
    picture.width = width;
    // The picture is filled in only once drawing has succeeded, so each earlier return hands back
    // an empty one.
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed 4 * width, so source rows are found by stride while
    // the output is packed tightly.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* out = &picture.rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Divides the alpha back out, with a / 2 added to round to nearest: c = 64 at a = 128
            // gives (16320 + 64) / 128 = 128. Zero alpha would divide by zero, so it yields 0.
            const auto unpremultiply = [a](uint32_t c) {
                return static_cast<uint8_t>(
                    a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            // Shifting the whole word, not picking bytes from memory, makes the channel order
            // independent of endianness.
            out[0] = unpremultiply((p >> 16) & 0xFF);
            out[1] = unpremultiply((p >> 8) & 0xFF);
            out[2] = unpremultiply(p & 0xFF);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// One-off form: the document is parsed, drawn and released within the call. Load has already
// reported a failure, so this just returns an empty picture.
Picture SvgPicture::Rasterise(const std::filesystem::path& file, int width, int height) {
    SvgPicture svg;
    if (!svg.Load(file)) return {};
    return svg.Rasterise(width, height);
}

}  // namespace engine
