#pragma once

#include <vector>

#include "engine/navigation/NavigationSystem.h"

namespace engine {

class NavMeshAgent;
class Scene;

// A scene's navigation: the mesh and the agent components walking on it, stepped once per
// frame after the per-frame steps.
class NavigationWorld {
  public:
    // Creates the scene's navigation world and hooks it into the frame.
    static NavigationWorld& Install(Scene& scene);
    static NavigationWorld* Of(const Scene* scene);

    bool BuildMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
    const NavMesh& Mesh() const { return system_.Mesh(); }
    // What the mesh was last built from: a walker of another size, or one that must also keep
    // clear of things the agents ignore, builds a mesh of its own from it.
    const NavMeshGeometry& Geometry() const { return geometry_; }

    void Add(NavMeshAgent* agent) { agents_.push_back(agent); }
    void Remove(NavMeshAgent* agent);
    void Step(float dt);
    size_t AgentCount() const { return agents_.size(); }

  private:
    NavigationSystem system_;
    NavMeshGeometry geometry_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
