#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/player/JoystickFinger.h"

namespace engine {
class Scene;
}
class DragController;

// The player's thumb on the joystick. It walks the keeper along a route by holding the joystick
// toward a point a little ahead on it, as a player steers, so a walk takes a player's time and
// meets what a player meets: the keeper turns gradually, walls and furniture stop it. Past the
// route's last corner it steers straight at the goal, which may lie inside a trigger or against a
// solid.
class JoystickPilot {
  public:
    enum class Result { Walking, Arrived, Stuck };

    // Finds the joystick; false when the scene has none.
    bool Open(engine::Scene& scene);

    // Sets off along `route` (from the planner) toward `goal`.
    void Walk(std::vector<engine::Vector3> route, const engine::Vector3& goal, double now);
    // Steers for the coming frame. Arrived: within `radius` of the goal, where the finger lifts;
    // with `push` it keeps walking into the goal instead (touching a table or a bed). Stuck: it
    // made no way for a while; the caller plans again.
    Result Steer(const engine::Vector3& keeper, double now, float radius, bool push);
    // Holds the joystick toward a floor direction; zero lifts the finger.
    void Hold(const engine::Vector3& direction);
    void Lift();
    // Why the last press failed (a dialog covers the joystick), or empty.
    const std::string& Trouble() const { return trouble_; }
    const engine::Vector3& Goal() const { return goal_; }

  private:
    // The point on the route the thumb aims at now; passes the corners walked by.
    engine::Vector3 Aim(const engine::Vector3& keeper);
    // How far the goal still lies along the route.
    float Left(const engine::Vector3& keeper) const;

    DragController* knob_ = nullptr;
    JoystickFinger finger_;
    bool held_ = false;
    std::vector<engine::Vector3> route_;
    size_t next_ = 0;
    engine::Vector3 goal_;
    engine::Vector3 checkpoint_;
    double checkpointTime_ = 0;
    int slowChecks_ = 0;
    float bestLeft_ = 0;
    double bestLeftTime_ = 0;
    std::string trouble_;
};
