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
};

}  // namespace engine
