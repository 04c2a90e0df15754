#include "engine/physics/KinematicOverlaps.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/physics/OverlapCollector.h"

namespace engine {

namespace {

// More than b2TestOverlap's tolerance (10 b2_epsilon): shapes apart by more than the shape
// test's tolerance are apart by their tight boxes too.
constexpr float kSlack = 1e-4f;

}  // namespace

void KinematicOverlaps::Look(const FloorGrid& grid, const FloorGrid::Part& part) {
    b2AABB bounds = part.box;
    bounds.lowerBound -= b2Vec2(kSlack, kSlack);
    bounds.upperBound += b2Vec2(kSlack, kSlack);
    const bool isStatic = part.body->GetType() == b2_staticBody;
    grid.Query(bounds, [&](const FloorGrid::Part& other) {
        if (other.body == part.body || !other.Active()) return;
        if (isStatic && other.body->GetType() == b2_staticBody) return;
        if (other.decidedInStep == step_) return;
        if (OverlapCollector::ShapesOverlap(part.Shape(), 0, part.Pose(), other.Shape(), 0,
                                            other.Pose()))
            found_.push_back({other.id, part.trigger || other.trigger});
    });
}

void KinematicOverlaps::Update(FloorGrid& grid, const std::vector<FloorGrid::PartId>& moved,
                               TouchingPairs::Changes& changes) {
    if (moved.empty()) return;
    ++step_;
    for (size_t i = 0; i < moved.size();) {
        ColliderId id = grid.Get(moved[i]).id;
        size_t end = i;
        while (end < moved.size() && grid.Get(moved[end]).id == id) ++end;
        Node& node = NodeOf(id);
        if (node.decidedInStep != step_) {
            // A collider's shape may take several parts: look around each of them.
            found_.clear();
            for (size_t k = i; k < end; ++k) Look(grid, grid.Get(moved[k]));
            node.decidedInStep = step_;
            for (size_t k = i; k < end; ++k) grid.SetDecidedInStep(moved[k], step_);
            Refresh(id, changes);
        }
        i = end;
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
    Node* node = nodes_.Find(id);
    if (!node) return;
    // Partners are in id order, and so are the pairs they make with `id`.
    for (const Partner& p : node->partners) {
        removed.push_back(TouchingPairs::Pair::Of(id, p.id, p.trigger));
        if (Node* other = nodes_.Find(p.id)) Unlink(*other, id);
    }
    node->partners.clear();
}

void KinematicOverlaps::Forget(ColliderId id) {
    if (std::unique_ptr<Node> node = nodes_.Extract(id)) spare_.push_back(std::move(node));
}

KinematicOverlaps::Node& KinematicOverlaps::NodeOf(ColliderId id) {
    if (Node* node = nodes_.Find(id)) return *node;
    if (spare_.empty()) {
        // Room for the partners a collider has at once in play, made with the collider rather
        // than one by one as it meets them.
        auto node = std::make_unique<Node>();
        node->partners.reserve(kPartnersReserved);
        return nodes_.Emplace(id, std::move(node));
    }
    std::unique_ptr<Node> node = std::move(spare_.back());
    spare_.pop_back();
    node->partners.clear();
    node->decidedInStep = 0;
    return nodes_.Emplace(id, std::move(node));
}

bool KinematicOverlaps::Contains(ColliderId x, ColliderId y) const {
    const Node* node = nodes_.Find(x);
    if (!node) return false;
    const auto& partners = node->partners;
    return std::binary_search(partners.begin(), partners.end(), Partner{y, false},
                              [](const Partner& a, const Partner& b) { return a.id < b.id; });
}

}  // namespace engine
