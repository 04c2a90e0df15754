#pragma once

#include "engine/core/Component.h"
#include "game/core/GameEvents.h"
#include "game/engagement/DailyMission.h"

// Counts the daily missions where the counted things happen, from the game's events: plot
// unlocks, served customers, opened blind boxes and accepted random events. One rule for all
// four: the progress goes up by 1; once it has reached the goal while the reward is unclaimed,
// it is held at the goal and the HUD's mission marker lights (MissionReached).
class MissionCounter : public engine::Component {
  public:
    // Counts one for `mission` now.
    static void Count(DailyMission mission, GameEvents* events);

  protected:
    void Awake() override;

  private:
    GameEvents::Subscription served_;
    GameEvents::Subscription unlocked_;
    GameEvents::Subscription opened_;
    GameEvents::Subscription accepted_;
};
