#pragma once

namespace engine {

// Build parameters of the navigation mesh. The mesh keeps `agentRadius` away from obstacles and
// floor edges, rounded up to whole cells.
struct NavMeshSettings {
    float agentRadius = 0.35f;
    float agentHeight = 2.0f;
    // Horizontal and vertical voxel size. Smaller cells follow footprints more closely but take
    // longer to build.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    // Walkable pockets smaller than this (square metres) are dropped.
    float minIslandArea = 0.25f;
};

}  // namespace engine
