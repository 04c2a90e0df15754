#pragma once

#include "game/core/Singleton.h"
#include "game/presentation/ButtonActions.h"

// The handlers the HUD's shortcut buttons and two scene triggers share: the mission button
// opens and closes the daily missions, a service desk opens and closes its shop's hiring
// dialog, and the put-down button and the middle door make the keeper put its animals down.
// Each starts with the "Click".
class ButtonManager : public Singleton<ButtonManager>, public ButtonActions::Handler {
  public:
    void Mission();
    void ServiceDesk(int id) override;
    void Drop() override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
