#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"

using nlohmann::json;

json SnapshotMembers::Keeper(engine::Scene& scene) {
    return {{"pos", {0, 0}}, {"commodities", json::array()}, {"animals", 0}};
}

json SnapshotMembers::Stations(engine::Scene& scene) {
    return json::array();
}
