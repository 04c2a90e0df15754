/*
 * Holds a colour as four floats, made from separate channels or a packed hex number, and works in
 * constant expressions.
 */
#pragma once

namespace engine {

// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color&) const = default;

    // From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float a = 1) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255 = 0.502 and b = 0.
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
