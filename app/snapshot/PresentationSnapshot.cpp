#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"

using nlohmann::json;

json SnapshotMembers::Dialogs(engine::Scene& scene) {
    return json::object();
}
