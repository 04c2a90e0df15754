#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMesh;

// Something that walks the navigation mesh: it holds a destination and the corners of the path
// to it, and each tick moves along them at `speed`. Searches are synchronous, so a path is never
// pending. A scene object follows the agent by copying Position() (and, while IsMoving(),
// Rotation()) every frame, and calls Warp when it is moved by other means.
class NavAgent {
  public:
    // Metres per second along the path.
    float speed = 5.0f;
    // The agent has arrived once the rest of its path is no longer than this.
    float stoppingDistance = 0.05f;
    // How fast the agent turns toward its direction of travel; zero or less turns at once.
    float angularSpeed = 720.0f;

    NavAgent() : NavAgent(nullptr) {}
    // Room for the corners of a path across a room is made with the agent, so that walking
    // somewhere new in play allocates nothing.
    explicit NavAgent(const NavMesh* mesh) : mesh_(mesh) { corners_.reserve(kCornersReserved); }

    void SetMesh(const NavMesh* mesh) { mesh_ = mesh; }
    const NavMesh* Mesh() const { return mesh_; }

    // Searches a path from the current position to the point of the mesh nearest `target`, or to
    // the reachable point nearest it. Leaves the stopped state as it is. On failure (no mesh) the
    // agent is left without a path, which counts as arrived, so a caller waiting for arrival
    // moves on instead of hanging.
    bool SetDestination(const Vector3& target);
    // Forgets the destination and the path.
    void ResetPath();

    // A stopped agent keeps its path and continues along it when resumed.
    void Stop() { isStopped_ = true; }
    void Resume() { isStopped_ = false; }
    bool IsStopped() const { return isStopped_; }

    // Puts the agent at `p` without walking and searches its path again from there.
    void Warp(const Vector3& p);

    // Walks `dt` seconds along the path; never past its end.
    void Tick(float dt);

    const Vector3& Position() const { return position_; }
    // Where the path ends (the destination as it lies on the mesh); the position without a path.
    Vector3 Destination() const;
    const std::vector<Vector3>& Corners() const { return corners_; }
    // The corner the agent is heading for; the position without a path.
    Vector3 SteeringTarget() const;
    // Displacement per second during the last tick; zero when it did not move.
    const Vector3& Velocity() const { return velocity_; }
    bool IsMoving() const { return velocity_.SqrMagnitude() > 0; }

    // Heading on the floor, in degrees about +y; yaw 0 faces +z.
    float FacingYaw() const { return facingYaw_; }
    void SetFacingYaw(float degrees) { facingYaw_ = degrees; }
    Vector3 Facing() const;
    Quaternion Rotation() const { return Quaternion::Euler(0, facingYaw_, 0); }

    bool PathPending() const { return false; }
    bool HasPath() const { return !corners_.empty(); }
    // Length of the rest of the path; zero without a path.
    float RemainingDistance() const;
    bool ReachedEndOfPath() const { return HasPath() && RemainsAtMost(stoppingDistance); }
    bool ReachedDestination() const { return !PathPending() && RemainsAtMost(stoppingDistance); }

  private:
    void Replan();
    void TurnToward(const Vector3& direction, float dt);

    static constexpr std::size_t kCornersReserved = 16;

    // RemainingDistance() <= distance, without walking the rest of a long path.
    bool RemainsAtMost(float distance) const;

    const NavMesh* mesh_ = nullptr;
    Vector3 position_;
    Vector3 target_;
    bool hasTarget_ = false;
    bool isStopped_ = false;
    std::vector<Vector3> corners_;
    std::size_t nextCorner_ = 0;
    Vector3 velocity_;
    float facingYaw_ = 0;
};

}  // namespace engine
