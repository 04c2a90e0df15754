/*
 * Keeps a slider's value within its bounds and mirrors it in the fill's anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/UIRect.h"

namespace engine {

void Slider::SetValue(float value) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = value >= lo ? std::min(value, hi) : lo;  // NaN counts as the low end
    bool changed = v != value_;
    // Stored and drawn before the listeners run, so they read the new state.
    value_ = v;
    UpdateFill();
    if (changed) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    if (range == 0) return 0;
    // Reversed bounds work too: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
    return std::clamp((value_ - minValue) / range, 0.f, 1.f);
}

void Slider::UpdateFill() {
    if (!fillRect) return;
    fillRect->SetAnchors({0, 0}, {NormalizedValue(), 1});
}

}  // namespace engine
