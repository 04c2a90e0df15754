#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// Behaviour attached to a scene object. The scene calls the steps below; every pass runs in
// the order given by ExecutionOrder() (lower first), then by creation.
//
//   Awake       once, when the object is first active (after its whole tree is built)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, before its first Update
//   FixedUpdate every physics step          Update / LateUpdate every frame
//   OnDisable   each time it stops being enabled or active
//   OnDestroy   once, at the end of the frame in which it was destroyed
//
// The empty FixedUpdate, Update and LateUpdate below tell the scene, the first time they run,
// that the component's class has no such step, and the scene stops calling it (and every
// later component of its class) there; so a component costs nothing in the passes it does not
// override. An override must not call them.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    virtual int ExecutionOrder() const { return 0; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Physics and UI notifications, delivered after the physics step.
    virtual void OnTriggerEnter(GameObject& other) {}
    virtual void OnTriggerExit(GameObject& other) {}
    virtual void OnCollisionEnter(GameObject& other) {}
    virtual void OnCollisionExit(GameObject& other) {}

    RoutineScheduler::Id StartRoutine(Routine routine);
    void StopRoutine(RoutineScheduler::Id id);
    void StopAllRoutines();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { unusedPasses_ |= kFixedUpdatePass; }
    virtual void Update() { unusedPasses_ |= kUpdatePass; }
    virtual void LateUpdate() { unusedPasses_ |= kLateUpdatePass; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Scene;
    friend class GameObject;
    friend class PassList;

    // Bits of unusedPasses_: passes whose step turned out to be the empty one above.
    static constexpr std::uint8_t kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4;

    std::uint8_t unusedPasses_ = 0;
    bool inPasses_ = false;  // merged into its scene's pass lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    uint64_t sequence_ = 0;  // creation order, ties within an execution order
    int order_ = 0;          // ExecutionOrder(), read once when registered
};

}  // namespace engine
