/*
 * Reads the current GL viewport back into memory as packed RGBA bytes and writes them out as a
 * PNG. Capture sets the size and the buffer together, so without a GL context all of them stay
 * zero or empty, and At and SavePng then return a zero pixel and false.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Screenshot Screenshot::Capture() {
    Screenshot shot;
    if (!SDL_GL_GetCurrentContext()) {
        Log::Error("Screenshot: no GL context, nothing captured");
        return shot;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    shot.width_ = viewport[2];
    shot.height_ = viewport[3];
    // The cast makes the whole product a size_t, so a large viewport does not overflow int.
    shot.rgba_.resize(static_cast<size_t>(shot.width_) * shot.height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], shot.width_, shot.height_, GL_RGBA, GL_UNSIGNED_BYTE,
                 shot.rgba_.data());
    return shot;
}

Screenshot::Pixel Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In an image 10 pixels wide, (3, 2) is pixel 23, so its bytes start at 92.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Screenshot::SavePng(const std::string& path) const {
    if (rgba_.empty()) {
        Log::Error("Screenshot: empty image, %s not written", path.c_str());
        return false;
    }
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4);
    // The flip setting is global to stb_image_write, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (!ok) Log::Error("Screenshot: cannot write %s", path.c_str());
    return ok != 0;
}

}  // namespace engine
