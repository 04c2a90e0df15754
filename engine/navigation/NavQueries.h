#pragma once

#include <cstdint>

#include "engine/navigation/PathCache.h"

namespace engine {

// The few Detour queries the navigation mesh's searches are made of, on whichever Detour the
// platform has (NavMesh's back end). Points are x, y, z; polygon references are Detour's.
class NavQueries {
  public:
    virtual ~NavQueries() = default;

    // The nearest polygon within the box of half-size `extents` around `center`, with the
    // nearest point on it; 0 when none lies in the box.
    virtual uint32_t NearestPoly(const float center[3], const float extents[3],
                                 float nearest[3]) const = 0;
    // The corridor of polygons from start to goal (partial when the goal cannot be reached);
    // the number written into `polys`, or 0 when the search fails.
    virtual int FindPath(uint32_t startRef, uint32_t goalRef, const float start[3],
                         const float goal[3], uint32_t* polys, int maxPolys) const = 0;
    virtual bool ClosestPointOnPoly(uint32_t ref, const float p[3], float closest[3]) const = 0;
    // The corners of the straightened corridor into `corners` (three floats each); their
    // number, or 0 when it fails.
    virtual int StraightPath(const float start[3], const float goal[3], const uint32_t* polys,
                             int polyCount, float* corners, int maxCorners) const = 0;

    // The mesh's bounds and the height of its flat floor.
    float floorY = 0;
    float bmin[3] = {};
    float bmax[3] = {};
    // Recent paths on this mesh; a rebuilt mesh starts with none.
    PathCache paths;
};

}  // namespace engine
