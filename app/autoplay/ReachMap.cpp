/*
 * Keeps the walking map in step with the plots. Refresh boils each plot's look down to a number
 * and, when the list differs from the last one, rebuilds the reach map around the triggers to
 * avoid; CanBuy then answers from that map, so it needs a Refresh first.
 */
#include "app/autoplay/ReachMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/engagement/BlindBoxControl.h"

bool ReachMap::Refresh(engine::Scene& scene, const PlayerView::Sight& sight) {
    std::vector<uint8_t> looks;
    looks.reserve(sight.plots.size());
    // Gives 0 to 3: offered adds 1, built adds 2.
    for (const PlayerView::Plot& p : sight.plots)
        looks.push_back(static_cast<uint8_t>(p.offered + 2 * p.built));
    // The count forces the first build even without plots, when both lists are empty and equal.
    if (builds_ > 0 && looks == looks_) return false;
    looks_ = std::move(looks);
    std::vector<engine::NavMeshGeometry::Box> keepOut;
    for (const PlayerView::Desk& d : sight.desks)
        if (d.open && d.trigger) keepOut.push_back(KeeperReach::Footprint(*d.trigger));
    // A blind box on the floor starts a visit when walked onto: a player walks round it.
    for (const BlindBoxControl* box : scene.FindObjectsOfType<BlindBoxControl>(false))
        for (const auto& component : box->gameObject->Components())
            if (auto* c = dynamic_cast<const engine::Collider*>(component.get());
                c && c->isTrigger && c->IsActiveAndEnabled())
                keepOut.push_back(KeeperReach::Footprint(*c));
    reach_.Build(scene, keepOut);
    ++builds_;
    return true;
}

bool ReachMap::CanBuy(const PlayerView::Plot& plot, const engine::Vector3& from) const {
    return plot.offered && plot.trigger && reach_.CanStandIn(from, *plot.trigger);
}
