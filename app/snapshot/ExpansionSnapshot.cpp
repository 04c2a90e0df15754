#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"

using nlohmann::json;

json SnapshotMembers::Plots(engine::Scene& scene) {
    return json::array();
}
