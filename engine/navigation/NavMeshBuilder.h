#pragma once

#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

// Runs the Recast pipeline over the floor and obstacle footprints and returns the data of one
// Detour tile covering the whole floor, ready for dtNavMesh::init. Returns an empty vector, after
// one logged message, when the input is unusable or a build step fails.
class NavMeshBuilder {
  public:
    static std::vector<unsigned char> Build(const NavMeshGeometry& geometry,
                                            const NavMeshSettings& settings);
};

}  // namespace engine
