/*
 * Gives the customer, bed, table and waiter members of the snapshot as empty arrays, without
 * reading the scene.
 */
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"

using nlohmann::json;

json SnapshotMembers::Customers(engine::Scene& scene) {
    return json::array();
}
json SnapshotMembers::Beds(engine::Scene& scene) {
    return json::array();
}
json SnapshotMembers::Tables(engine::Scene& scene) {
    return json::array();
}
json SnapshotMembers::Waiters(engine::Scene& scene) {
    return json::array();
}
