#pragma once

#include <vector>

#include "engine/navigation/NavMesh.h"

namespace engine {

class NavAgent;

// Owns the scene's navigation mesh and moves every registered agent once per frame. Agents are
// owned elsewhere (by their scene objects) and must be removed before they are destroyed; the
// system must outlive the agents that use its mesh.
class NavigationSystem {
  public:
    NavigationSystem() = default;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    bool BuildMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
    const NavMesh& Mesh() const { return mesh_; }

    // Registers the agent (once) and points it at this system's mesh.
    void Add(NavAgent& agent);
    // Stops ticking the agent; it keeps its mesh, so it can still plan while not ticked.
    void Remove(NavAgent& agent);
    bool Contains(const NavAgent& agent) const;
    std::size_t AgentCount() const { return agents_.size(); }

    // Ticks every agent in the order they were added.
    void Update(float dt);

  private:
    NavMesh mesh_;
    std::vector<NavAgent*> agents_;
};

}  // namespace engine
