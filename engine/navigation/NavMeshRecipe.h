#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

// Everything the Recast pipeline needs to build the navigation mesh of one floor, worked out
// from the floor and obstacle footprints: the voxel grid, the build parameters in cells, the
// floor triangles and the obstacles to cut out. Both navigation back ends (Detour on the
// desktop, its WebAssembly build in the browser) build from the same recipe, so they make the
// same mesh.
struct NavMeshRecipe {
    float floorY = 0;
    float bmin[3] = {};
    float bmax[3] = {};
    int width = 0;  // grid cells along x and z
    int height = 0;
    float cs = 0;  // cell size and height
    float ch = 0;
    int walkableHeight = 0;  // cells
    int walkableClimb = 0;
    int walkableRadius = 0;
    int maxEdgeLen = 0;
    float maxSimplificationError = 0;
    int minRegionArea = 0;
    int mergeRegionArea = 0;
    int maxVertsPerPoly = 0;
    float detailSampleDist = 0;
    float detailSampleMaxError = 0;
    float agentHeight = 0;  // metres, for the Detour tile
    float agentRadius = 0;

    // Floor triangles: x, y, z per vertex; three vertex indices per triangle.
    std::vector<float> verts;
    std::vector<int> tris;
    // Box footprints as four corners (x, y, z each), cut out between floorY - 1 and floorY + 1.
    std::vector<std::array<float, 12>> boxes;
    // Circle footprints: centre x, z and radius; cut out as cylinders from floorY - 1, 2 high.
    std::vector<std::array<float, 3>> circles;

    // The flag of every walkable polygon (the default query filter rejects polygons without).
    static constexpr unsigned short kWalkableFlag = 1;

    // Nothing, after one logged message, when the input is unusable. Empty pieces are
    // skipped with a message and the rest is kept.
    static std::optional<NavMeshRecipe> Prepare(const NavMeshGeometry& geometry,
                                                const NavMeshSettings& settings);
    // One logged message saying why the build failed, then nothing.
    static std::nullopt_t Fail(const char* why);
};

}  // namespace engine
