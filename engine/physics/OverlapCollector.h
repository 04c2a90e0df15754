#pragma once

#include <vector>

#include "engine/physics/TouchingPairs.h"

class b2World;
class b2Body;

namespace engine {

// Finds the collider pairs that overlap after a step. Box2D keeps contacts only for pairs with
// a dynamic body; the pairs of a kinematic body with static or other kinematic bodies are
// looked up here in the broad phase and tested shape against shape.
class OverlapCollector {
  public:
    // Pairs from Box2D's own contacts: triggers by shape overlap at the current positions,
    // solids when Box2D has them touching.
    static void FromContacts(b2World& world, std::vector<TouchingPairs::Pair>& out);
    // Pairs of the given kinematic bodies with static and kinematic bodies.
    static void FromKinematic(b2World& world, const std::vector<b2Body*>& kinematicBodies,
                              std::vector<TouchingPairs::Pair>& out);
};

}  // namespace engine
