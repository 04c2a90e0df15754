#include "app/autoplay/ReachMap.h"

#include "engine/physics/Collider.h"

bool ReachMap::Refresh(engine::Scene& scene, const PlayerView::Sight& sight) {
    std::vector<uint8_t> looks;
    looks.reserve(sight.plots.size());
    for (const PlayerView::Plot& p : sight.plots)
        looks.push_back(static_cast<uint8_t>(p.offered + 2 * p.built));
    if (builds_ > 0 && looks == looks_) return false;
    looks_ = std::move(looks);
    std::vector<engine::NavMeshGeometry::Box> desks;
    for (const PlayerView::Desk& d : sight.desks)
        if (d.open && d.trigger) desks.push_back(KeeperReach::Footprint(*d.trigger));
    reach_.Build(scene, desks);
    ++builds_;
    return true;
}

bool ReachMap::CanBuy(const PlayerView::Plot& plot, const engine::Vector3& from) const {
    return plot.offered && plot.trigger && reach_.CanStandIn(from, *plot.trigger);
}
