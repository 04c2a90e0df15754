#pragma once

#include <functional>

#include "app/autoplay/Errand.h"
#include "app/autoplay/PlayerView.h"

class JoystickPilot;
class ReachMap;

// Carries out one errand at a time as a player would: walks there with the joystick along a
// route of the reach map, then stands (or presses on) and watches the screen until what it came
// for has happened, giving up after about as long as a player would wait. Walking onto a trigger
// the keeper already stands in does nothing, so when nothing happens it steps out and comes back
// once.
class ErrandRunner {
  public:
    enum class Status { Running, Done, Failed };

    ErrandRunner(PlayerView& view, const ReachMap& map, JoystickPilot& pilot)
        : view_(view), map_(map), pilot_(pilot) {}

    void Begin(const Errand& errand, const PlayerView::Sight& sight, double now);
    // Watches a fresh look; the errand ends with Done or Failed.
    Status Step(const PlayerView::Sight& sight, double now);
    // Steers the frames between looks.
    void Steer(double now);
    const Errand& Current() const { return errand_; }

    // The hiring dialog's slots as the player reads them when it opens: the price of each, or
    // that it is hired.
    std::function<void(int shop, int slot, int64_t price, bool hired)> onHiringSeen;

  private:
    enum class Phase { Walking, There, SteppingOut };
    struct Target {
        bool walks = false;
        engine::Vector3 goal;
        float radius = 0.35f;
        bool push = false;
    };

    Target TargetOf(const PlayerView::Sight& sight) const;
    // What the errand came for has happened.
    bool Achieved(const PlayerView::Sight& sight) const;
    // The errand cannot be done any more (its animal was taken, its bed filled).
    bool Pointless(const PlayerView::Sight& sight) const;
    // How long to wait, once there, before stepping out or giving up.
    double Patience() const;
    void Plan(const engine::Vector3& from, const Target& target, double now);
    Status Press(const std::string& path);
    Status ReadHiringDialog(const PlayerView::Sight& sight);

    PlayerView& view_;
    const ReachMap& map_;
    JoystickPilot& pilot_;
    Errand errand_;
    Phase phase_ = Phase::Walking;
    Target target_;
    engine::Vector3 plannedGoal_;
    double began_ = 0;
    double arrived_ = 0;
    int replans_ = 0;
    bool steppedOut_ = false;
    int typeAtStart_ = 0;  // Fetch: of its commodity on the tray when it began
    int animalsAtStart_ = 0;
    engine::Vector3 keeper_;
};
