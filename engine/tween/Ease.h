#pragma once

#include <cstdint>

namespace engine {

// How a tween's progress is shaped over its duration. Every ease maps 0 to exactly 0 and 1 to
// exactly 1; Back, Elastic and Flash leave the 0..1 range in between (overshoot).
//
// The curves come from the usual families (sine, quad, cubic, quart, quint, expo, circ, elastic,
// back, bounce; In = slow start, Out = slow end, InOut = both). One is our own:
//
// Flash: a quick flight that lands with a small overshoot. For the first 80 % of the time it
//   follows an out-quad curve up to 1.04 (4 % past the end), then in the last 20 % it settles
//   back onto 1 along a half cosine, arriving with zero speed. Made for coins thrown onto a
//   table or into a pocket: they arrive fast and give a short "clink" past the target.
//
// The library default (a tween that names no ease) is OutQuad; sequences default to Linear.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace engine
