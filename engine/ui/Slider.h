#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class UIRect;

// A bar showing a value between two bounds, as the loading bar. The fill rectangle is stretched
// from the left of its parent to the value's fraction of it. Pointer dragging is not supported:
// the game's bars only display.
class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    UIRect* fillRect = nullptr;
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamps to the bounds, moves the fill and tells the listeners when the value changed.
    void SetValue(float value);
    // The value as a fraction 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;

  protected:
    void Awake() override { UpdateFill(); }

  private:
    void UpdateFill();

    float value_ = 0;
};

}  // namespace engine
