/*
 * Turns trigger events into leaf movement. Each qualifying entry adds to triggerList and the first
 * opens the door; the exit that empties the list closes it. Slide gives each leaf its target, and
 * Move replaces that leaf's running tween.
 */
#include "game/customers/Door.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

using engine::Transform;
using engine::Vector3;

void Door::Awake() {
    // Found at creation: a trigger may report before the first frame.
    left = transform->Find("Left");
    right = transform->Find("Right");
}

void Door::OnDestroy() {
    leftMove_.Kill();
    rightMove_.Kill();
}

bool Door::Counts(const engine::GameObject& other) {
    return other.tag == "Player" || other.tag == "Customer";
}

void Door::OnTriggerEnter(engine::GameObject& other) {
    if (!Counts(other)) return;
    // Runs ahead of the isOpen check, so the hook fires on every qualifying entry, even at an open
    // door.
    Entered();
    triggerList.push_back(&other);
    if (isOpen) return;
    isOpen = true;
    Slide(value1, value2);
}

void Door::OnTriggerExit(engine::GameObject& other) {
    if (!Counts(other)) return;
    auto it = std::find(triggerList.begin(), triggerList.end(), &other);
    // Removes one entry per exit: an object that entered twice holds the door open until its
    // second exit.
    if (it != triggerList.end()) triggerList.erase(it);
    if (!triggerList.empty()) return;
    isOpen = false;
    Slide(value3, value4);
}

void Door::Slide(float leftTo, float rightTo) {
    Move(left, leftTo, leftMove_);
    Move(right, rightTo, rightMove_);
}

void Door::Move(Transform* leaf, float to, engine::Tween& running) {
    running.Kill();
    if (!leaf) return;
    // Two pointers fit in the tween's callbacks without a heap block; the door outlives its
    // moves (it kills them as it goes).
    auto along = [this, leaf] { return Vector3::Dot(leaf->LocalPosition(), Axis()); };
    // Changes only the part along the axis: with axis (1,0,0), p (2,5,0) and v 3 give (3,5,0).
    auto place = [this, leaf](float v) {
        Vector3 axis = Axis();
        Vector3 p = leaf->LocalPosition();
        leaf->SetLocalPosition(p + axis * (v - Vector3::Dot(p, axis)));
    };
    running = engine::TweenManager::Global()
                  .To(along, place, to, kMoveSeconds)
                  .SetTarget(leaf->gameObject)
                  .SetLink(leaf->gameObject->LifeToken());
}
