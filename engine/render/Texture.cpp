/*
 * Creates, replaces and frees RGBA textures on the GPU behind a plain handle. Sizes and pixels are
 * checked before an upload, and no GL call is made without a current context. Each upload leaves
 * its texture bound to GL_TEXTURE_2D and the unpack alignment at 1, so an earlier binding is lost.
 * Because handles are values, other copies keep the old id and size after Update or Destroy
 * changes one.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool HasContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

bool ValidSize(int width, int height, const uint8_t* rgba) {
    if (width > 0 && height > 0 && rgba) return true;
    Log::Error("Texture: bad image (%d x %d, pixels %s); nothing uploaded", width, height,
               rgba ? "given" : "missing");
    return false;
}

// Gives the bound texture new storage and fills it, so the caller must bind first. Only level 0 is
// written.
void Upload(int width, int height, const uint8_t* rgba) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
}  // namespace

Texture Texture::Create(int width, int height, const uint8_t* rgba, bool smooth) {
    Texture texture;
    if (!ValidSize(width, height, rgba)) return texture;
    texture.width = width;
    texture.height = height;
    if (!HasContext()) return texture;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and would not show its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Upload(width, height, rgba);
    texture.id = id;
    return texture;
}

void Texture::Update(Texture& texture, int width, int height, const uint8_t* rgba) {
    if (!ValidSize(width, height, rgba)) return;
    if (!texture.IsValid()) {
        // A texture made here gets the default smooth filtering; an existing one keeps the filter
        // it was created with.
        texture = Create(width, height, rgba);
        return;
    }
    if (!HasContext()) return;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    if (width == texture.width && height == texture.height) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        Upload(width, height, rgba);
    }
    texture.width = width;
    texture.height = height;
}

void Texture::UpdatePart(const Texture& texture, int x, int y, int width, int height,
                         const uint8_t* rgba) {
    if (!texture.IsValid() || !ValidSize(width, height, rgba) || !HasContext()) return;
    // In a texture 64 wide, x = 60 with width 4 ends exactly at 64 and passes; width 5 is refused.
    if (x < 0 || y < 0 || x + width > texture.width || y + height > texture.height) {
        Log::Error("Texture: %d x %d pixels at (%d, %d) fall outside the %d x %d texture", width,
                   height, x, y, texture.width, texture.height);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::Destroy(Texture& texture) {
    if (texture.IsValid() && HasContext()) {
        GLuint id = texture.id;
        glDeleteTextures(1, &id);
    }
    texture = {};
}

}  // namespace engine
