/*
 * Forwards to the inline curve, so callers need not include tweeny.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

namespace engine {

float EaseValue(Ease ease, float t) {
    return ease_detail::EaseCurve(ease, t);
}

}  // namespace engine
