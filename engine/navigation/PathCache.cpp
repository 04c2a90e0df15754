/*
 * Keeps short paths in a fixed table of 128 rows with four entries each. Find and Store derive the
 * same key and row from the end points, then look through that row alone. They share one counter,
 * which stamps an entry on each hit and each store, so the smallest stamp in a row marks the entry
 * to replace.
 */
#include "engine/navigation/PathCache.h"

#include <bit>

namespace engine {

PathCache::PathCache() : entries_(kSets * kWays) {}

std::array<std::uint32_t, 4> PathCache::Key(const Vector3& from, const Vector3& to) {
    return {std::bit_cast<std::uint32_t>(from.x), std::bit_cast<std::uint32_t>(from.z),
            std::bit_cast<std::uint32_t>(to.x), std::bit_cast<std::uint32_t>(to.z)};
}

int PathCache::SetOf(const std::array<std::uint32_t, 4>& key) {
    std::uint32_t h = 2166136261u;
    // FNV-1a mixing on whole words; the shift below folds high bits into the seven that % 128
    // keeps.
    for (std::uint32_t k : key) h = (h ^ k) * 16777619u;
    return static_cast<int>((h ^ (h >> 15)) % kSets);
}

bool PathCache::Find(const Vector3& from, const Vector3& to, float floorY,
                     std::vector<Vector3>& path) {
    const auto key = Key(from, to);
    Entry* row = &entries_[static_cast<size_t>(SetOf(key) * kWays)];
    for (int w = 0; w < kWays; ++w) {
        Entry& e = row[w];
        if (e.lastUse == 0 || e.key != key) continue;
        e.lastUse = ++clock_;
        path.clear();
        for (int i = 0; i < e.count; ++i)
            path.push_back({e.corners[i * 2], floorY, e.corners[i * 2 + 1]});
        return true;
    }
    return false;
}

void PathCache::Store(const Vector3& from, const Vector3& to, const std::vector<Vector3>& path) {
    if (path.size() > static_cast<size_t>(kMaxCorners)) return;
    const auto key = Key(from, to);
    Entry* row = &entries_[static_cast<size_t>(SetOf(key) * kWays)];
    Entry* oldest = row;
    // Empty entries have stamp 0 and so go first: stamps 5, 0, 9, 3 pick the second.
    for (int w = 1; w < kWays; ++w)
        if (row[w].lastUse < oldest->lastUse) oldest = &row[w];
    oldest->key = key;
    oldest->lastUse = ++clock_;
    oldest->count = static_cast<int>(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        oldest->corners[i * 2] = path[i].x;
        oldest->corners[i * 2 + 1] = path[i].z;
    }
}

}  // namespace engine
