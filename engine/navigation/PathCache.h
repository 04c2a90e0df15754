#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The paths of recent searches on one navigation mesh, by their two end points bit for bit:
// a search asked again (a customer sent from the same spawn point to the same spot, a waiter
// going back to its corner) is answered without searching. A search depends on nothing but
// its end points and the mesh, so a held path is exactly the one a search would find. Only x
// and z count (the mesh is flat: every corner lies at its floor height). The room is taken
// once, up front; a lookup or a store allocates nothing.
class PathCache {
  public:
    static constexpr int kMaxCorners = 12;  // longer paths are not held

    PathCache();

    // Fills `path` (emptied first, its corners at height `floorY`) and returns true when the
    // path from `from` to `to` is held.
    bool Find(const Vector3& from, const Vector3& to, float floorY, std::vector<Vector3>& path);
    void Store(const Vector3& from, const Vector3& to, const std::vector<Vector3>& path);

  private:
    static constexpr int kSets = 128, kWays = 4;
    struct Entry {
        std::array<std::uint32_t, 4> key{};  // from.x, from.z, to.x, to.z, as bits
        std::uint32_t lastUse = 0;           // 0: empty
        int count = 0;
        std::array<float, kMaxCorners * 2> corners{};  // x, z
    };
    static std::array<std::uint32_t, 4> Key(const Vector3& from, const Vector3& to);
    static int SetOf(const std::array<std::uint32_t, 4>& key);

    std::vector<Entry> entries_;  // kSets rows of kWays
    std::uint32_t clock_ = 0;
};

}  // namespace engine
