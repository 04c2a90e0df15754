#pragma once

#include <vector>

#include "engine/navigation/NavMeshRecipe.h"

namespace engine {

// Runs the Recast pipeline over a recipe and returns the data of one Detour tile covering the
// whole floor, ready for dtNavMesh::init. Returns an empty vector, after one logged message,
// when a build step fails.
class NavMeshBuilder {
  public:
    static std::vector<unsigned char> Build(const NavMeshRecipe& recipe);
};

}  // namespace engine
