/*
 * Holds borrowed agent pointers beside one mesh and hands each agent the frame time. BuildMesh
 * rebuilds in place, so the mesh pointer given out by Add stays the same.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>

#include "engine/navigation/NavAgent.h"

namespace engine {

bool NavigationSystem::BuildMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    return mesh_.Build(geometry, settings);
}

void NavigationSystem::Add(NavAgent& agent) {
    agent.SetMesh(&mesh_);
    if (!Contains(agent)) agents_.push_back(&agent);
}

void NavigationSystem::Remove(NavAgent& agent) {
    std::erase(agents_, &agent);
}

bool NavigationSystem::Contains(const NavAgent& agent) const {
    return std::find(agents_.begin(), agents_.end(), &agent) != agents_.end();
}

void NavigationSystem::Update(float dt) {
    // Tick must not add or remove agents, as that invalidates this loop.
    for (NavAgent* agent : agents_) agent->Tick(dt);
}

}  // namespace engine
