#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A sliding double door: its two leaves slide apart along their local x while the keeper or a
// customer stands in its trigger volume, and back when the last one has left. Only colliders
// tagged "Player" or "Customer" count.
class Door : public engine::Component {
  public:
    static constexpr float kMoveSeconds = 0.2f;

    // One entry per qualifying entry event, so an object can be in it more than once.
    std::vector<engine::GameObject*> triggerList;
    engine::Transform* left = nullptr;   // child "Left"
    engine::Transform* right = nullptr;  // child "Right"
    bool isOpen = false;                 // from the opening move until the closing one starts
    // Local coordinate along the sliding axis: each leaf open (1, 2) and closed (3, 4).
    float value1 = 0, value2 = 0, value3 = 0, value4 = 0;

    bool IsOpen() const { return isOpen; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

    // The local axis the leaves slide along.
    virtual engine::Vector3 Axis() const { return engine::Vector3::Right(); }
    // Someone who counts has just entered, before the door counts them.
    virtual void Entered() {}

  private:
    static bool Counts(const engine::GameObject& other);
    void Slide(float leftTo, float rightTo);
    // Moves one leaf, stopping its running move first: two moves would fight over the leaf.
    void Move(engine::Transform* leaf, float to, engine::Tween& running);

    engine::Tween leftMove_, rightMove_;
};
