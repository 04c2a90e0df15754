#pragma once

#include <cstdint>

namespace engine {

// A handle to an RGBA image on the GPU; a plain value, copied freely, freed by Destroy.
// The empty handle (id 0) draws as plain white, so colour-only quads need no texture.
// Without a GL context (headless runs) Create returns an empty handle that keeps the size.
struct Texture {
    uint32_t id = 0;
    int width = 0;
    int height = 0;

    bool IsValid() const { return id != 0; }

    // `rgba` holds width * height * 4 bytes, top row first, straight alpha. `smooth` picks
    // bilinear filtering (photos, text) over nearest (pixel art, lookups).
    static Texture Create(int width, int height, const uint8_t* rgba, bool smooth = true);
    // Replaces the pixels, resizing when the size differs.
    static void Update(Texture& texture, int width, int height, const uint8_t* rgba);
    // Replaces the width x height pixels whose top-left corner is (x, y) (top row first).
    static void UpdatePart(const Texture& texture, int x, int y, int width, int height,
                           const uint8_t* rgba);
    static void Destroy(Texture& texture);
};

}  // namespace engine
