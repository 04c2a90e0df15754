#pragma once

#include <array>
#include <vector>

#include "engine/physics/ColliderDesc.h"
#include "engine/physics/FloorGrid.h"
#include "engine/physics/PhysicsIds.h"

class b2Body;
class b2Fixture;

namespace engine {

// Turns a collider's shape into Box2D shapes, or fixtures on a Box2D body. A lying capsule takes
// three (a box and two end circles); the others take one. Each fixture carries the collider's id.
class FixtureBuilder {
  public:
    // Fills `fixtures` (emptied first; a collider switched on and off keeps its list).
    static void Build(b2Body& body, const ColliderDesc& desc, ColliderId id,
                      std::vector<b2Fixture*>& fixtures);
    // The same shapes without a body, in the order Build adds them.
    struct Shapes {
        std::array<FloorGrid::OwnShape, 3> shapes;
        int count = 0;
        const b2Shape& Get(int i) const { return FloorGrid::ShapeOf(shapes[i]); }
    };
    static void MakeShapes(const ColliderShape& shape, Shapes& out);
    static void Destroy(b2Body& body, std::vector<b2Fixture*>& fixtures);
    // Clamps sizes too small to simulate, with one message; returns the shape to use.
    static ColliderShape Sanitized(const ColliderShape& shape);
};

}  // namespace engine
