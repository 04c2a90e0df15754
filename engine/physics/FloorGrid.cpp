#include "engine/physics/FloorGrid.h"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace engine {

const b2Shape& FloorGrid::ShapeOf(const OwnShape& shape) {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

const b2Shape& FloorGrid::Part::Shape() const {
    return fixture ? *fixture->GetShape() : ShapeOf(own);
}

FloorGrid::FloorGrid() : heads_(kBuckets, -1) {
    // Room for a busy clinic's parts and cells, made with the world rather than as play first
    // gets that busy.
    parts_.reserve(kPartsReserved);
    freeParts_.reserve(kPartsReserved);
    entries_.reserve(kEntriesReserved);
    large_.reserve(kPartsReserved);
}

FloorGrid::PartId FloorGrid::NewSlot() {
    if (!freeParts_.empty()) {
        PartId id = freeParts_.back();
        freeParts_.pop_back();
        return id;
    }
    parts_.emplace_back();
    return static_cast<PartId>(parts_.size() - 1);
}

FloorGrid::PartId FloorGrid::AddFixture(ColliderId id, const b2Fixture& fixture) {
    PartId p = NewSlot();
    Slot& s = parts_[p];
    s.part = Part{id, fixture.GetBody(), &fixture, {}, fixture.IsSensor(), {}};
    s.alive = true;
    Place(p);
    return p;
}

FloorGrid::PartId FloorGrid::AddShape(ColliderId id, const b2Body& body, const OwnShape& shape,
                                      bool trigger) {
    PartId p = NewSlot();
    Slot& s = parts_[p];
    s.part = Part{id, &body, nullptr, shape, trigger, {}};
    s.alive = true;
    Place(p);
    return p;
}

void FloorGrid::Remove(PartId p) {
    Unfile(p);
    parts_[p].alive = false;
    parts_[p].part.body = nullptr;
    parts_[p].part.fixture = nullptr;
    freeParts_.push_back(p);
}

void FloorGrid::Place(PartId p) {
    Slot& s = parts_[p];
    b2AABB box;
    s.part.Shape().ComputeAABB(&box, s.part.Pose(), 0);
    if (s.filed && !s.large && Inside(box, s)) {
        // Still well inside the cells it is filed in (a walker's usual step): a query that
        // meets the box visits one of them, so it stays filed there.
        s.part.box = box;
        return;
    }
    Cells cells = CellsOf(box, kMostCells);
    bool same = s.filed && (cells.fits ? !s.large && cells.x0 == s.x0 && cells.y0 == s.y0 &&
                                             cells.x1 == s.x1 && cells.y1 == s.y1
                                       : s.large);
    s.part.box = box;
    if (same) return;
    Unfile(p);
    File(p);
}

bool FloorGrid::Inside(const b2AABB& box, const Slot& s) {
    // A point of the box is in a cell by CellsOf's rounded division when it is farther inside
    // than that division's error: near the origin (where a float's steps are fine), by a margin.
    constexpr float kNear = 1e4f, kMargin = 1e-2f;
    return box.lowerBound.x >= static_cast<float>(s.x0) * kCellSize + kMargin &&
           box.lowerBound.y >= static_cast<float>(s.y0) * kCellSize + kMargin &&
           box.upperBound.x <= static_cast<float>(s.x1 + 1) * kCellSize - kMargin &&
           box.upperBound.y <= static_cast<float>(s.y1 + 1) * kCellSize - kMargin &&
           box.lowerBound.x > -kNear && box.lowerBound.y > -kNear && box.upperBound.x < kNear &&
           box.upperBound.y < kNear;
}

void FloorGrid::File(PartId p) {
    Slot& s = parts_[p];
    Cells cells = CellsOf(s.part.box, kMostCells);
    s.filed = true;
    s.large = !cells.fits;
    if (s.large) {
        large_.push_back(p);
        return;
    }
    s.x0 = cells.x0, s.y0 = cells.y0, s.x1 = cells.x1, s.y1 = cells.y1;
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            std::int32_t e = freeEntry_;
            if (e >= 0) {
                freeEntry_ = entries_[e].next;
            } else {
                e = static_cast<std::int32_t>(entries_.size());
                entries_.push_back({});
            }
            std::int32_t& head = heads_[Bucket(x, y)];
            entries_[e] = {p, head};
            head = e;
        }
    }
}

void FloorGrid::Unfile(PartId p) {
    Slot& s = parts_[p];
    if (!s.filed) return;
    s.filed = false;
    if (s.large) {
        auto it = std::find(large_.begin(), large_.end(), p);
        if (it != large_.end()) {
            *it = large_.back();
            large_.pop_back();
        }
        s.large = false;
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            // Two cells of one part may share a bucket: take out one entry per cell.
            std::int32_t* link = &heads_[Bucket(x, y)];
            while (*link >= 0 && entries_[*link].part != p) link = &entries_[*link].next;
            if (*link < 0) continue;
            std::int32_t e = *link;
            *link = entries_[e].next;
            entries_[e].next = freeEntry_;
            freeEntry_ = e;
        }
    }
}

}  // namespace engine
