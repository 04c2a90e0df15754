#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class UIRect;

// Places its object's UIRect one way while the screen is taller than wide and another way while
// it is wider, switching when the window turns (before the first frame, and in the per-frame
// step after the canvases have measured the new screen).
class OrientedRect : public Component {
  public:
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 anchoredPosition;
        Vector2 sizeDelta{100, 100};
    };
    Placement portrait;
    Placement landscape;

    // Both placements from the rectangle as it is now, then `landscape` changed by the caller.
    static OrientedRect* Attach(UIRect* rect);
    // Applies the placement of the current orientation now.
    void Apply();

    int ExecutionOrder() const override { return -999; }  // after Canvas, before the HUD

  protected:
    void Awake() override { Apply(); }
    void Update() override;

  private:
    int applied_ = -1;  // 0 portrait, 1 landscape
};

}  // namespace engine
