#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

class NavigationWorld;

// Walks its object along the scene's navigation mesh. While enabled, each frame it moves the
// object along its path and turns it toward its travel; switched off, the object stays put and
// can be carried or placed by other means. Moving the object by hand re-plans from there.
class NavMeshAgent : public Component {
  public:
    float speed = 5;
    float stoppingDistance = 0.05f;
    float angularSpeed = 720;

    bool SetDestination(const Vector3& target);
    void ResetPath() { agent_.ResetPath(); }
    bool IsStopped() const { return agent_.IsStopped(); }
    void SetStopped(bool stopped) { stopped ? agent_.Stop() : agent_.Resume(); }
    void Warp(const Vector3& position);

    Vector3 Destination() const { return agent_.Destination(); }
    bool PathPending() const { return agent_.PathPending(); }
    bool HasPath() const { return agent_.HasPath(); }
    float RemainingDistance() const { return agent_.RemainingDistance(); }
    bool ReachedEndOfPath() const { return agent_.ReachedEndOfPath(); }
    bool ReachedDestination() const { return agent_.ReachedDestination(); }
    Vector3 Velocity() const { return agent_.Velocity(); }

    // Called by the scene's navigation world once per frame.
    void Step(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SyncFromTransform();
    // Puts the object at the agent's point `p` (world space).
    void Place(const Vector3& p);
    // Turns the object to the agent's heading.
    void Face();

    NavAgent agent_;
    Vector3 lastWritten_;
    // The point last placed at, the parent and its version then, the local position it gave,
    // and whether that placing repeated the one before.
    bool placed_ = false;
    bool resting_ = false;
    const Transform* placedUnder_ = nullptr;
    std::uint32_t placedParentVersion_ = 0;
    Vector3 placedAt_, placedLocal_;
    // The heading last turned to, the parent and its world rotation then, and the local
    // rotation it gave.
    bool faced_ = false;
    const Transform* facedUnder_ = nullptr;
    float facedYaw_ = 0;
    Quaternion facedParent_, facedLocal_;
    NavigationWorld* world_ = nullptr;
};

}  // namespace engine
