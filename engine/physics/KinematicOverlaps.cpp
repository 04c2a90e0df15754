#include "engine/physics/KinematicOverlaps.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/OverlapCollector.h"

namespace engine {

namespace {

ColliderId IdOf(b2Fixture& f) {
    return static_cast<ColliderId>(f.GetUserData().pointer);
}

}  // namespace

// Collects, for one fixture of the collider being refreshed, the colliders it overlaps on
// other bodies that Box2D leaves to us, skipping the ones already decided in this step.
class KinematicOverlaps::Finder : public b2QueryCallback {
  public:
    Finder(KinematicOverlaps& owner, b2Fixture& fixture)
        : owner_(owner), fixture_(fixture), bounds_(fixture.GetAABB(0)) {
        bounds_.lowerBound -= b2Vec2(kSlack, kSlack);
        bounds_.upperBound += b2Vec2(kSlack, kSlack);
    }

    // Every fixture whose tight box meets this one's: shapes apart by more than the shape
    // test's tolerance are apart by their tight boxes too. Either from the step's boxes or,
    // where there are many, through Box2D's tree.
    void Look(const b2World& world, const std::vector<Boxed>& boxes) {
        if (boxes.size() > kScanned) {
            world.QueryAABB(this, bounds_);
            return;
        }
        // b2TestOverlap's test, without its early exits: most boxes are far, and a test with
        // no branches to mispredict runs through them faster.
        for (const Boxed& b : boxes) {
            bool apart = (b.box.lowerBound.x > bounds_.upperBound.x) |
                         (b.box.lowerBound.y > bounds_.upperBound.y) |
                         (bounds_.lowerBound.x > b.box.upperBound.x) |
                         (bounds_.lowerBound.y > b.box.upperBound.y);
            if (!apart) Consider(*b.fixture);
        }
    }

    bool ReportFixture(b2Fixture* other) override {
        if (other->GetBody()->GetType() != b2_dynamicBody &&
            b2TestOverlap(bounds_, other->GetAABB(0)))
            Consider(*other);
        return true;
    }

  private:
    void Consider(b2Fixture& other) {
        const b2Body& body = *fixture_.GetBody();
        const b2Body& otherBody = *other.GetBody();
        if (&otherBody == &body) return;
        if (body.GetType() == b2_staticBody && otherBody.GetType() == b2_staticBody) return;
        auto it = owner_.nodes_.find(IdOf(other));
        if (it != owner_.nodes_.end() && it->second.decidedInStep == owner_.step_) return;
        if (OverlapCollector::ShapesOverlap(fixture_, 0, other, 0))
            owner_.found_.push_back({IdOf(other), fixture_.IsSensor() || other.IsSensor()});
    }

    // More than b2TestOverlap's tolerance (10 b2_epsilon).
    static constexpr float kSlack = 1e-4f;
    // Up to this many boxes a scan costs less than a query of the tree.
    static constexpr size_t kScanned = 256;

    KinematicOverlaps& owner_;
    b2Fixture& fixture_;
    b2AABB bounds_;
};

void KinematicOverlaps::GatherBoxes(const b2World& world) {
    boxes_.clear();
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            boxes_.push_back({f->GetAABB(0), const_cast<b2Fixture*>(f)});
    }
}

void KinematicOverlaps::Update(const b2World& world, const std::vector<b2Body*>& moved,
                               TouchingPairs::Changes& changes) {
    if (moved.empty()) return;
    ++step_;
    GatherBoxes(world);
    for (b2Body* body : moved) {
        if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            found_.clear();
            ColliderId id = IdOf(*f);
            Node& node = NodeOf(id);
            if (node.decidedInStep == step_) continue;  // an earlier fixture of its collider
            // A collider's shape may take several fixtures: look around each of them.
            for (b2Fixture* part = f; part; part = part->GetNext()) {
                if (IdOf(*part) != id) continue;
                Finder(*this, *part).Look(world, boxes_);
            }
            node.decidedInStep = step_;
            Refresh(id, changes);
        }
    }
}

void KinematicOverlaps::Refresh(ColliderId id, TouchingPairs::Changes& changes) {
    std::sort(found_.begin(), found_.end(),
              [](const Partner& a, const Partner& b) { return a.id < b.id; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Partner& a, const Partner& b) { return a.id == b.id; }),
                 found_.end());
    // Walk the old and the new partners together, both in id order. Partners decided earlier
    // in this step were looked at from their side, this collider included: keep them.
    Node& node = NodeOf(id);
    std::vector<Partner>& old = node.partners;
    size_t i = 0, j = 0;
    while (i < old.size() || j < found_.size()) {
        bool takeOld = j == found_.size() || (i < old.size() && old[i].id < found_[j].id);
        bool takeNew = i == old.size() || (j < found_.size() && found_[j].id < old[i].id);
        if (takeOld) {
            Partner gone = old[i];
            Node& other = NodeOf(gone.id);
            if (other.decidedInStep == step_) {
                ++i;
                continue;
            }
            changes.ended.push_back(TouchingPairs::Pair::Of(id, gone.id, gone.trigger));
            Unlink(other, id);
            old.erase(old.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (takeNew) {
            Partner met = found_[j++];
            changes.started.push_back(TouchingPairs::Pair::Of(id, met.id, met.trigger));
            Link(NodeOf(met.id), {id, met.trigger});
            old.insert(old.begin() + static_cast<std::ptrdiff_t>(i), met);
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
}

void KinematicOverlaps::Link(Node& node, const Partner& partner) {
    auto at = std::lower_bound(node.partners.begin(), node.partners.end(), partner.id,
                               [](const Partner& p, ColliderId id) { return p.id < id; });
    node.partners.insert(at, partner);
}

void KinematicOverlaps::Unlink(Node& node, ColliderId partner) {
    std::erase_if(node.partners, [partner](const Partner& p) { return p.id == partner; });
}

void KinematicOverlaps::RemoveAll(ColliderId id, std::vector<TouchingPairs::Pair>& removed) {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    // Partners are in id order, and so are the pairs they make with `id`.
    for (const Partner& p : it->second.partners) {
        removed.push_back(TouchingPairs::Pair::Of(id, p.id, p.trigger));
        auto other = nodes_.find(p.id);
        if (other != nodes_.end()) Unlink(other->second, id);
    }
    it->second.partners.clear();
}

void KinematicOverlaps::Forget(ColliderId id) {
    auto node = nodes_.extract(id);
    if (node) spare_.push_back(std::move(node));
}

KinematicOverlaps::Node& KinematicOverlaps::NodeOf(ColliderId id) {
    auto it = nodes_.find(id);
    if (it != nodes_.end()) return it->second;
    if (spare_.empty()) {
        // Room for the partners a collider has at once in play, made with the collider rather
        // than one by one as it meets them.
        Node& node = nodes_[id];
        node.partners.reserve(kPartnersReserved);
        return node;
    }
    auto node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = id;
    node.mapped().partners.clear();
    node.mapped().decidedInStep = 0;
    return nodes_.insert(std::move(node)).position->second;
}

bool KinematicOverlaps::Contains(ColliderId x, ColliderId y) const {
    auto it = nodes_.find(x);
    if (it == nodes_.end()) return false;
    const auto& partners = it->second.partners;
    return std::binary_search(partners.begin(), partners.end(), Partner{y, false},
                              [](const Partner& a, const Partner& b) { return a.id < b.id; });
}

}  // namespace engine
