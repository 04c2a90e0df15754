#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The pixels of the frame being drawn, read back from the GPU. Capture before the window's
// swap: the back buffer is undefined afterwards.
class Screenshot {
  public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    static Screenshot Capture();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // (x, y) in pixels from the lower-left corner, as screen positions are; outside: all zero.
    Pixel At(int x, int y) const;
    // Writes an upright PNG. False, with a logged message, when it cannot.
    bool SavePng(const std::string& path) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;  // bottom row first, as GL reads them
};

}  // namespace engine
