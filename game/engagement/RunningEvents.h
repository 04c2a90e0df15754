#pragma once

// Whether a random event's effect is on right now, for the subsystems that change their
// behaviour while it runs. Before the random events are in the game, none ever runs.
class RunningEvents {
  public:
    // Faster walking for the keeper, customers and waiters.
    static bool SpeedUp();
    // Coins dropped on the money tables count twice.
    static bool DoubleIncome();
};
