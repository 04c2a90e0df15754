#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Calls its listeners when a pointer goes down and comes up over it, if it is interactable,
// enabled and shown. It plays no sound: the handlers do.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    // True while the listeners of a button the player pressed run: what may only follow the
    // player's own tap (an ad) checks it.
    static bool IsHandlingClick() { return clickDepth_ > 0; }

  private:
    static inline int clickDepth_ = 0;
};

}  // namespace engine
