#pragma once

// The ease curves themselves, for the tween code only (they bring in tweeny): EaseValue() is
// the public way to them, EaseCurve() the inline one for the per-frame step of every tween.

#include <cstddef>
#include <cstdint>
// tweeny's headers rely on the two above without including them.
#include <tweeny/tweeny.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::ease_detail {

using E = tweeny::easing;

inline float Flash(float t) {
    constexpr float kFlightEnd = 0.8f;
    constexpr float kPeak = 1.04f;
    if (t <= kFlightEnd) {
        float u = 1.f - t / kFlightEnd;
        return kPeak * (1.f - u * u);
    }
    float s = (t - kFlightEnd) / (1.f - kFlightEnd);
    return kPeak - (kPeak - 1.f) * 0.5f * (1.f - std::cos(std::numbers::pi_v<float> * s));
}

inline float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.f, 1.f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.f, 1.f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.f, 1.f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.f, 1.f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.f, 1.f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.f, 1.f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.f, 1.f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.f, 1.f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.f, 1.f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.f, 1.f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.f, 1.f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.f, 1.f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.f, 1.f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.f, 1.f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.f, 1.f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.f, 1.f);
        case Ease::InBack:
            return E::backIn.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.f, 1.f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.f, 1.f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.f, 1.f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.f, 1.f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.f, 1.f);
        case Ease::Flash:
            return Flash(t);
    }
    return t;
}

// EaseValue(), inline.
inline float EaseCurve(Ease ease, float t) {
    // Pinned ends: the exponential curves miss 0 and 1 by about 0.001, and a tween must land on
    // its end value exactly. The negated test also sends NaN to 0.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    // The default ease and the sequences' one, without the jump through the table.
    if (ease == Ease::OutQuad) return E::quadraticOut.run(t, 0.f, 1.f);
    if (ease == Ease::Linear) return E::linear.run(t, 0.f, 1.f);
    return Curve(ease, t);
}

}  // namespace engine::ease_detail
