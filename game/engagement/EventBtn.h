#pragma once

#include "engine/core/Component.h"
#include "game/engagement/EventType.h"

// An offered random event on the HUD: tapping it opens the event panel for its type and the
// button goes; the type can be offered again at once.
class EventBtn : public engine::Component {
  public:
    EventType thisEventType = EventType::GetCoin;

    void EventBtnOnclick();

  protected:
    void Awake() override;

  private:
    bool tapped_ = false;  // the button goes at the end of the frame; one tap opens one panel
};
