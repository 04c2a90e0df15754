#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/FloorGrid.h"
#include "engine/physics/IdTable.h"
#include "engine/physics/TouchingPairs.h"

namespace engine {

// The overlapping pairs that Box2D does not track: a kinematic body's colliders with those of
// static and other kinematic bodies. Such a pair can only start or end where one of its
// bodies moved, so each step looks again only around the bodies that moved (were placed,
// carried by their velocity, switched on or given colliders), through the floor grid, and
// leaves the rest alone. Pairs are kept per collider, as lists of partners in id order.
class KinematicOverlaps {
  public:
    // After a step: finds the current partners of the colliders whose parts are given (those
    // of the bodies that moved, switched on; each collider's parts one after the other) and
    // appends what changed to `changes`, unsorted.
    void Update(FloorGrid& grid, const std::vector<FloorGrid::PartId>& moved,
                TouchingPairs::Changes& changes);
    KinematicOverlaps() { found_.reserve(kFoundReserved); }

    // Makes room for a new collider's pairs, so that its first ones allocate nothing.
    void Add(ColliderId id) { NodeOf(id); }
    // Forgets every pair that `id` is in and appends them to `removed`, in id order.
    void RemoveAll(ColliderId id, std::vector<TouchingPairs::Pair>& removed);
    // Drops what is kept about a destroyed collider (its pairs are gone already).
    void Forget(ColliderId id);

    bool Contains(ColliderId x, ColliderId y) const;

  private:
    struct Partner {
        ColliderId id;
        bool trigger;
    };
    struct Node {
        std::vector<Partner> partners;  // by id
        std::uint32_t decidedInStep = 0;
    };
    static constexpr size_t kPartnersReserved = 8;
    static constexpr size_t kFoundReserved = 32;

    // Adds to found_ what the part overlaps on other switched-on bodies, skipping the
    // colliders already decided in this step.
    void Look(const FloorGrid& grid, const FloorGrid::Part& part);
    void Refresh(ColliderId id, TouchingPairs::Changes& changes);
    // The node of `id`, made from a destroyed collider's when there is one, so that objects
    // destroyed and made in play do not allocate here.
    Node& NodeOf(ColliderId id);
    static void Link(Node& node, const Partner& partner);
    static void Unlink(Node& node, ColliderId partner);

    IdTable<ColliderId, Node> nodes_;
    std::vector<std::unique_ptr<Node>> spare_;
    std::vector<Partner> found_;  // the current partners of the collider being refreshed
    std::uint32_t step_ = 0;
};

}  // namespace engine
