#include "app/autoplay/JoystickPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/player/DragController.h"
#include "game/player/JoystickHud.h"

using engine::Vector3;

namespace {

// The keeper turns toward the stick within about a tenth of a second, so at full speed it swings
// about a unit wide: the thumb aims at a point this far ahead along the route (as a player looks
// ahead), which takes corners smoothly and never circles one.
constexpr float kLookAhead = 1.2f;
// Progress is checked this often; less than kSlowDistance walked in that time is no progress.
constexpr double kCheckSeconds = 0.5;
constexpr float kSlowDistance = 0.25f;
// Checks in a row without progress before the walk counts as stuck.
constexpr int kSlowChecksToStuck = 2;
// However it moves, a walk that brings the goal no nearer along the route for this long is
// stuck too (sliding along a wall, pushed about by animals).
constexpr double kNoGainSeconds = 2.5;
constexpr float kGainDistance = 0.5f;

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Where `p` falls on the segment a-b, from 0 at a to 1 at b.
float Along(const Vector3& a, const Vector3& b, const Vector3& p) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float length2 = dx * dx + dz * dz;
    if (length2 < 1e-6f) return 1;
    return std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.f, 1.f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

bool JoystickPilot::Open(engine::Scene& scene) {
    engine::GameObject* knob = scene.Find(JoystickHud::kKnobPath);
    knob_ = knob ? knob->GetComponent<DragController>() : nullptr;
    return knob_ != nullptr;
}

void JoystickPilot::Walk(std::vector<Vector3> route, const Vector3& goal, double now) {
    route_ = std::move(route);
    // The route's corners, then the goal itself (which may lie inside a trigger or a solid).
    if (route_.empty() || Flat(route_.back(), goal) > 1e-3f) route_.push_back(goal);
    next_ = route_.size() > 1 ? 1 : 0;
    goal_ = goal;
    checkpointTime_ = -1;
    slowChecks_ = 0;
    bestLeft_ = 1e9f;
    bestLeftTime_ = now;
}

float JoystickPilot::Left(const Vector3& keeper) const {
    if (next_ >= route_.size()) return Flat(keeper, goal_);
    float left = Flat(keeper, route_[next_]);
    for (size_t i = next_ + 1; i < route_.size(); ++i) left += Flat(route_[i - 1], route_[i]);
    return left;
}

Vector3 JoystickPilot::Aim(const Vector3& keeper) {
    // Passes the corners whose leg the keeper has walked to its end.
    while (next_ + 1 < route_.size() && next_ > 0 &&
           Along(route_[next_ - 1], route_[next_], keeper) >= 0.999f)
        ++next_;
    while (next_ + 1 < route_.size() && Flat(keeper, route_[next_]) < kLookAhead) ++next_;
    if (next_ == 0) return route_.empty() ? goal_ : route_[0];
    // The point kLookAhead ahead of the keeper's place on its leg, carried round the corners.
    Vector3 from =
        Lerp(route_[next_ - 1], route_[next_], Along(route_[next_ - 1], route_[next_], keeper));
    float ahead = kLookAhead;
    for (size_t i = next_; i < route_.size(); ++i) {
        float leg = Flat(from, route_[i]);
        if (leg >= ahead) return Lerp(from, route_[i], ahead / leg);
        ahead -= leg;
        from = route_[i];
    }
    return goal_;
}

JoystickPilot::Result JoystickPilot::Steer(const Vector3& keeper, double now, float radius,
                                           bool push) {
    if (checkpointTime_ < 0) {
        checkpoint_ = keeper;
        checkpointTime_ = now;
    } else if (now - checkpointTime_ >= kCheckSeconds) {
        bool slow = Flat(keeper, checkpoint_) < kSlowDistance;
        slowChecks_ = slow ? slowChecks_ + 1 : 0;
        checkpoint_ = keeper;
        checkpointTime_ = now;
    }
    Vector3 target = Aim(keeper);
    const bool onLastLeg = next_ + 1 >= route_.size();
    if (onLastLeg && Flat(keeper, goal_) <= radius) {
        if (!push) {
            Lift();
            return Result::Arrived;
        }
        Hold(goal_ - keeper);
        return Result::Arrived;
    }
    const float left = Left(keeper);
    if (left < bestLeft_ - kGainDistance) {
        bestLeft_ = left;
        bestLeftTime_ = now;
    }
    if (slowChecks_ >= kSlowChecksToStuck || now - bestLeftTime_ > kNoGainSeconds) {
        slowChecks_ = 0;
        bestLeft_ = left;
        bestLeftTime_ = now;
        if (push && onLastLeg) {
            Hold(goal_ - keeper);
            return Result::Arrived;  // pressed against the goal: as close as it gets
        }
        return Result::Stuck;
    }
    // Close to the goal the aim is the goal itself: the last steps go straight at it.
    Hold((onLastLeg && Flat(keeper, goal_) < kLookAhead ? goal_ : target) - keeper);
    return Result::Walking;
}

void JoystickPilot::Hold(const Vector3& direction) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !knob_) return;
    if (direction.x == 0 && direction.z == 0) {
        Lift();
        return;
    }
    // The camera looks along +z: screen right is +x, screen up is +z.
    trouble_.clear();
    held_ = finger_.Hold(*events, *knob_, {direction.x, direction.z}, trouble_);
}

void JoystickPilot::Lift() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) finger_.Lift(*events);
    held_ = false;
}
