#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Something drawn in a UI rectangle. With `raycastTarget` it also catches pointer presses over
// its rectangle (transparent ones too, so an invisible touch area works).
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // The colour's alpha times every enclosing canvas group's alpha: what drawing uses.
    float EffectiveAlpha() const;
};

}  // namespace engine
