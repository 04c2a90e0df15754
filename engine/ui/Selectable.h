#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A control the player can press. It takes the presses over its object even when it cannot be
// used, so a greyed-out button still keeps a press from falling through to what lies below.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;

    // Interactable itself and under no canvas group that forbids it.
    bool IsInteractable() const;
    // Held down by a pointer right now (for the pressed look).
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
