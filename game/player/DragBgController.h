#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"

class DragController;

// The joystick's touch area: a touch anywhere in it (but on the knob) brings the joystick under
// the finger and steers around the point where the touch started.
class DragBgController : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
  public:
    engine::Vector2 nowPos;                 // where the current touch started (screen pixels)
    DragController* drag = nullptr;         // the knob, "RemoteBg/Core"
    engine::Transform* remoteBg = nullptr;  // the background, "RemoteBg"

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
};
