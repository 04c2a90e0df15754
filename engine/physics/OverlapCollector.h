#pragma once

#include <vector>

#include "engine/physics/FloorGrid.h"
#include "engine/physics/TouchingPairs.h"

class b2Body;
class b2World;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

// Finds the collider pairs with a dynamic body: from Box2D's contacts, and for the triggers
// of static and kinematic bodies, which only the floor grid holds, from the grid.
// (KinematicOverlaps keeps the others.)
class OverlapCollector {
  public:
    // Pairs from Box2D's own contacts: triggers by shape overlap at the current positions,
    // solids when Box2D has them touching.
    static void FromContacts(b2World& world, std::vector<TouchingPairs::Pair>& out);
    // Pairs of the switched-on dynamic bodies' fixtures with the grid's own triggers, by shape
    // overlap at the current positions: what Box2D's contacts would give.
    static void FromGrid(const std::vector<b2Body*>& dynamicBodies, const FloorGrid& grid,
                         std::vector<TouchingPairs::Pair>& out);
    // Whether two fixtures' shapes overlap where their bodies are now.
    static bool ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
    // The same for two shapes placed by `at` and `bt`: Box2D's own shape test's answer, found
    // quickly for a circle with a circle or a polygon.
    static bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& at, const b2Shape& b,
                              int childB, const b2Transform& bt);
};

}  // namespace engine
