/*
 * Moves an agent along the corners of a path found by its NavMesh. SetDestination and Warp both go
 * through Replan, which refills corners_ and sets nextCorner_ back to the first. Tick then spends
 * the distance for its time step on the corners from nextCorner_ on, and derives velocity and
 * heading from the movement made. Corners already passed stay in the list, so progress is told by
 * nextCorner_ and not by the list's size.
 */
#include "engine/navigation/NavAgent.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The signed turn from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod leaves a difference under a full turn as it is.
    float d = to - from;
    if (!(std::fabs(d) < 360.0f)) d = std::fmod(d, 360.0f);
    // The difference is now under a full turn, so one correction is enough: from 350 to 10 is
    // -340, which becomes 20.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

bool NavAgent::SetDestination(const Vector3& target) {
    target_ = target;
    // Stays set even when no path is found, so a later Warp searches for the same target again.
    hasTarget_ = true;
    Replan();
    return HasPath();
}

void NavAgent::ResetPath() {
    hasTarget_ = false;
    // Position, heading and the stopped flag are left alone, and clearing keeps the reserved room
    // for the next path.
    corners_.clear();
    nextCorner_ = 0;
    velocity_ = Vector3::Zero();
}

void NavAgent::Warp(const Vector3& p) {
    position_ = p;
    velocity_ = Vector3::Zero();
    if (hasTarget_) Replan();
}

void NavAgent::Replan() {
    if (mesh_)
        mesh_->FindPath(position_, target_, corners_);
    else
        corners_.clear();
    nextCorner_ = 0;
    if (corners_.empty()) {
        // Agents re-plan on every new destination and warp: one line per unreachable point.
        char text[160];
        std::snprintf(text, sizeof text, "NavAgent: no path to (%g, %g, %g)%s", target_.x,
                      target_.y, target_.z, mesh_ ? "" : ": the agent has no navigation mesh");
        Log::Once(text, LogLevel::Warning, "%s", text);
    }
}

void NavAgent::Tick(float dt) {
    // Cleared before the early return, so a stopped or arrived agent does not go on reporting its
    // last movement.
    velocity_ = Vector3::Zero();
    if (dt <= 0 || isStopped_ || ReachedDestination()) return;

    const Vector3 start = position_;
    float step = speed * dt;
    // One tick can pass several corners. With 0.5 to walk and a corner 0.2 away, the agent lands
    // on the corner and has 0.3 left for the next stretch. A corner at zero distance takes the
    // first branch, so the division below never sees a zero length.
    while (step > 0 && nextCorner_ < corners_.size()) {
        const Vector3 toCorner = corners_[nextCorner_] - position_;
        const float length = toCorner.Magnitude();
        if (length <= step) {
            position_ = corners_[nextCorner_++];
            step -= length;
        } else {
            position_ += toCorner * (step / length);
            step = 0;
        }
    }
    const Vector3 moved = position_ - start;
    // Uses the straight line from start to end of the tick, so rounding a corner gives less than
    // `speed`.
    velocity_ = moved / dt;
    TurnToward(moved, dt);
}

void NavAgent::TurnToward(const Vector3& direction, float dt) {
    // Without movement on the floor there is no heading, and atan2(0, 0) would turn the agent to
    // yaw 0.
    if (direction.x * direction.x + direction.z * direction.z < 1e-12f) return;
    // x comes before z so that +z is yaw 0 and +x is yaw 90.
    const float wanted = std::atan2(direction.x, direction.z) * kRadToDeg;
    const float turn = DeltaAngle(facingYaw_, wanted);
    const float maxTurn = angularSpeed * dt;
    if (angularSpeed <= 0 || std::abs(turn) <= maxTurn) {
        facingYaw_ = wanted;
    } else {
        // The yaw is not wrapped: at 350, wanting 10 with a limit of 12, it becomes 362.
        // DeltaAngle copes with that on the next tick.
        facingYaw_ += std::copysign(maxTurn, turn);
    }
}

Vector3 NavAgent::Destination() const {
    return HasPath() ? corners_.back() : position_;
}

Vector3 NavAgent::SteeringTarget() const {
    if (!HasPath()) return position_;
    // After the last corner nextCorner_ equals the size, so the path's end is given instead.
    return nextCorner_ < corners_.size() ? corners_[nextCorner_] : corners_.back();
}

Vector3 NavAgent::Facing() const {
    const float rad = facingYaw_ / kRadToDeg;
    return {std::sin(rad), 0, std::cos(rad)};
}

bool NavAgent::RemainsAtMost(float distance) const {
    // Having no path and having walked all of it both count as zero left, which a negative
    // distance still refuses.
    if (nextCorner_ >= corners_.size()) return 0 <= distance;
    // Summed as RemainingDistance sums; the sum only grows, so once past it stays past.
    float total = Vector3::Distance(position_, corners_[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners_.size() && total <= distance; ++i)
        total += Vector3::Distance(corners_[i - 1], corners_[i]);
    return total <= distance;
}

float NavAgent::RemainingDistance() const {
    if (nextCorner_ >= corners_.size()) return 0;
    float total = Vector3::Distance(position_, corners_[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners_.size(); ++i) {
        total += Vector3::Distance(corners_[i - 1], corners_[i]);
    }
    return total;
}

}  // namespace engine
