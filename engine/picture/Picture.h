#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rasterised image: RGBA, 8 bits a channel, straight (not premultiplied) alpha, top row
// first, 4 * width bytes a row. Ready for an RGBA / UNSIGNED_BYTE texture upload.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return rgba.empty(); }
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
};

}  // namespace engine
