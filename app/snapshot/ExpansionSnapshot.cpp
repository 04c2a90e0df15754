/*
 * Lists the scene's build plots as JSON, one entry per area, shop or counter. A single search on
 * their shared base type finds them; a dynamic cast then decides the kind and which fields supply
 * the ids, while state and price come from the base.
 */
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/expansion/AreaControl.h"
#include "game/expansion/BuildControl.h"
#include "game/expansion/CounterController.h"
#include "game/expansion/ShopControl.h"

using nlohmann::json;

json SnapshotMembers::Plots(engine::Scene& scene) {
    json plots = json::array();
    for (BuildControl* plot : scene.FindObjectsOfType<BuildControl>(true)) {
        json entry{{"name", plot->transform->Path()}};
        if (auto* area = dynamic_cast<AreaControl*>(plot)) {
            entry["kind"] = "area";
            entry["shopId"] = static_cast<int>(area->shopType);
            entry["id"] = area->id;
        } else if (auto* shop = dynamic_cast<ShopControl*>(plot)) {
            entry["kind"] = "shop";
            // A shop is its own shop, so both ids carry the same value.
            entry["shopId"] = shop->id;
            entry["id"] = shop->id;
        } else if (auto* counter = dynamic_cast<CounterController*>(plot)) {
            entry["kind"] = "counter";
            entry["shopId"] = counter->shopId;
            entry["id"] = counter->id;
        } else {
            // Plots of another kind are dropped before the push, so an entry in the output has its
            // kind and both ids.
            continue;
        }
        entry["state"] = BuildingStatesName(plot->states);
        entry["price"] = plot->requiredCost;
        plots.push_back(std::move(entry));
    }
    return plots;
}
