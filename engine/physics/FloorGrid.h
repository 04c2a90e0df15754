#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/physics/PhysicsIds.h"

class b2Fixture;

namespace engine {

// A broad phase of our own for the colliders of static and kinematic bodies: their pieces
// (one per Box2D fixture, or a shape kept here) filed by their tight boxes in the cells of a
// uniform grid on the floor. The world finds the pairs it tracks itself through it, and it
// holds the triggers of such bodies, which need no Box2D fixture at all: nothing Box2D
// simulates depends on a trigger, and keeping them out of its tree spares re-inserting a
// walking customer into it every step or two.
class FloorGrid {
  public:
    using PartId = std::uint32_t;
    using OwnShape = std::variant<b2CircleShape, b2PolygonShape>;

    struct Part {
        ColliderId id = ColliderId::None;
        const b2Body* body = nullptr;
        const b2Fixture* fixture = nullptr;  // the Box2D fixture, or null: a shape of our own
        OwnShape own;
        bool trigger = false;
        b2AABB box{};  // tight, where the body was when the part was last placed
        // Left to the pair finder: the step in which it last decided this part's collider.
        std::uint32_t decidedInStep = 0;

        const b2Shape& Shape() const;
        const b2Transform& Pose() const { return body->GetTransform(); }
        // A trigger kept here, which Box2D does not know.
        bool OwnedHere() const { return fixture == nullptr; }
        bool Active() const { return body->IsEnabled(); }
    };

    static const b2Shape& ShapeOf(const OwnShape& shape);

    FloorGrid();

    // A part for a fixture of a static or kinematic body, or for a trigger's shape on one;
    // placed where its body is now.
    PartId AddFixture(ColliderId id, const b2Fixture& fixture);
    PartId AddShape(ColliderId id, const b2Body& body, const OwnShape& shape, bool trigger);
    void Remove(PartId part);
    // Files the part again where its body is now.
    void Place(PartId part);
    const Part& Get(PartId part) const { return parts_[part].part; }
    void SetDecidedInStep(PartId part, std::uint32_t step) {
        parts_[part].part.decidedInStep = step;
    }

    // Calls `visit(const Part&)` once for every part whose box meets `box` (touching counts),
    // switched-off bodies included, in no particular order.
    template <class Visit>
    void Query(const b2AABB& box, Visit&& visit) const;

  private:
    struct Slot {
        Part part;
        bool alive = false;
        bool filed = false;                  // in cells or on the large list
        bool large = false;                  // on the list of parts every query looks at
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the cells it is filed in, when not large
        mutable std::uint32_t seen = 0;      // the query that last visited it
    };
    struct Entry {
        PartId part;
        std::int32_t next;
    };
    struct Cells {
        int x0, y0, x1, y1;
        bool fits;  // few enough to file the box in
    };

    static constexpr float kCellSize = 3;  // metres
    static constexpr int kBuckets = 1024;  // a power of two
    static constexpr int kMostCells = 16;  // a part over more cells goes on the large list
    static constexpr size_t kPartsReserved = 512;
    static constexpr size_t kEntriesReserved = 2048;

    static Cells CellsOf(const b2AABB& box, int most);
    static std::uint32_t Bucket(int x, int y);
    // Whether the box lies in the cells the slot is filed in, clear of their edges.
    static bool Inside(const b2AABB& box, const Slot& s);
    static bool Meet(const b2AABB& a, const b2AABB& b);
    PartId NewSlot();
    void File(PartId id);
    void Unfile(PartId id);

    std::vector<Slot> parts_;
    std::vector<PartId> freeParts_;
    std::vector<std::int32_t> heads_;  // per bucket: the first entry, or -1
    std::vector<Entry> entries_;
    std::int32_t freeEntry_ = -1;
    std::vector<PartId> large_;
    mutable std::uint32_t query_ = 0;
};

inline FloorGrid::Cells FloorGrid::CellsOf(const b2AABB& box, int most) {
    Cells cells{0, 0, 0, 0, false};
    const float limit = kCellSize * static_cast<float>(kBuckets);
    float lx = box.lowerBound.x, ly = box.lowerBound.y;
    float ux = box.upperBound.x, uy = box.upperBound.y;
    // Not a box, or wider than the grid: not filed in cells. (Negated, so NaN fails too.)
    if (!(ux - lx < limit) || !(uy - ly < limit) || !(std::fabs(lx) < 1e6f) ||
        !(std::fabs(ly) < 1e6f) || !(std::fabs(ux) < 1e6f) || !(std::fabs(uy) < 1e6f))
        return cells;
    cells.x0 = static_cast<int>(std::floor(lx / kCellSize));
    cells.y0 = static_cast<int>(std::floor(ly / kCellSize));
    cells.x1 = static_cast<int>(std::floor(ux / kCellSize));
    cells.y1 = static_cast<int>(std::floor(uy / kCellSize));
    cells.fits = (cells.x1 - cells.x0 + 1) * (cells.y1 - cells.y0 + 1) <= most;
    return cells;
}

inline std::uint32_t FloorGrid::Bucket(int x, int y) {
    return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) &
           (kBuckets - 1);
}

template <class Visit>
void FloorGrid::Query(const b2AABB& box, Visit&& visit) const {
    for (PartId id : large_) {
        const Slot& s = parts_[id];
        if (Meet(box, s.part.box)) visit(s.part);
    }
    std::uint32_t query = ++query_;
    Cells cells = CellsOf(box, kBuckets);
    if (!cells.fits) {
        // Wider than the grid: every part is a candidate.
        for (const Slot& s : parts_)
            if (s.alive && !s.large && Meet(box, s.part.box)) visit(s.part);
        return;
    }
    for (int y = cells.y0; y <= cells.y1; ++y) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            for (std::int32_t e = heads_[Bucket(x, y)]; e >= 0; e = entries_[e].next) {
                const Slot& s = parts_[entries_[e].part];
                if (s.seen == query) continue;
                s.seen = query;
                if (Meet(box, s.part.box)) visit(s.part);
            }
        }
    }
}

inline bool FloorGrid::Meet(const b2AABB& a, const b2AABB& b) {
    // b2TestOverlap's test, without its early exits: most candidates are near misses.
    bool apart = (b.lowerBound.x > a.upperBound.x) | (b.lowerBound.y > a.upperBound.y) |
                 (a.lowerBound.x > b.upperBound.x) | (a.lowerBound.y > b.upperBound.y);
    return !apart;
}

}  // namespace engine
