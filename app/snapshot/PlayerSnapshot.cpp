/*
 * Reports the keeper and the commodity stations as JSON. The keeper comes from the PlayerManager
 * singleton and the stations from a scene search; coordinates are rounded and stations sorted, so
 * that equal game states give equal output.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"
#include "game/player/PlayerManager.h"

using nlohmann::json;

namespace {
// Positions to the millimetre, so snapshots compare across runs and compilers.
double Round(float v) {
    // For example, 1.23456 scales to 1234.56, rounds to 1235 and comes back as 1.235.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}
}  // namespace

json SnapshotMembers::Keeper(engine::Scene& scene) {
    PlayerManager* keeper = PlayerManager::Instance();
    // Without a keeper the same keys appear with zero or empty values, so a reader needs no
    // special case.
    if (!keeper) return {{"pos", {0, 0}}, {"commodities", json::array()}, {"animals", 0}};
    engine::Vector3 p = keeper->transform->Position();
    json commodities = json::array();
    for (engine::GameObject* go : keeper->commodityList) {
        const Commodity* c = go->GetComponent<Commodity>();
        // An object lacking a Commodity is listed under the name of NULL_, which keeps one entry
        // per carried object.
        commodities.push_back(std::string(CommodityTypeName(c ? c->type : CommodityType::NULL_)));
    }
    return {{"pos", {Round(p.x), Round(p.z)}},
            {"commodities", commodities},
            {"animals", keeper->customerList.size()}};
}

json SnapshotMembers::Stations(engine::Scene& scene) {
    std::vector<std::pair<std::string, CommodityType>> stations;
    for (CommodityControl* s : scene.FindObjectsOfType<CommodityControl>(true))
        stations.push_back({s->transform->Path(), s->CommodityType()});
    // Orders by path, then by type, so the result does not depend on the order of the search.
    std::sort(stations.begin(), stations.end());
    json out = json::array();
    for (const auto& [path, type] : stations)
        out.push_back({{"name", path}, {"type", std::string(CommodityTypeName(type))}});
    return out;
}
