/*
 * Maps each pool's name to its size; with no pools the result is an empty object, not null.
 */
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "game/core/ObjectPool.h"

using nlohmann::json;

json SnapshotMembers::Pools() {
    json out = json::object();
    ObjectPool& pools = ObjectPool::Instance();
    for (const std::string& name : pools.Names()) out[name] = pools.PoolSize(name);
    return out;
}
