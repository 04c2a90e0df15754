#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

class NavQueries;

// The walkable floor as one Detour tile, with the queries agents need: Detour itself on the
// desktop, its WebAssembly build (npm's @recast-navigation/wasm) in the browser, both built from
// the same NavMeshRecipe. The floor is flat, so every point it returns lies at the geometry's
// floor height, and the height of a query point is ignored. Queries on a mesh that failed to
// build return an empty path or false.
class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. On failure (one logged message) the mesh is left invalid.
    bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
    bool IsValid() const;
    const NavMeshSettings& Settings() const { return settings_; }

    // The corners of the shortest path: the first is `from` and the last `to`, each taken to the
    // nearest point on the mesh. When `to` cannot be reached the path ends at the reachable point
    // closest to it. Empty when there is no mesh.
    std::vector<Vector3> FindPath(const Vector3& from, const Vector3& to) const;
    // The same into `path`, emptied first; an agent re-planning into its own list allocates
    // nothing once the list has grown to its longest path. A search asked again (the same two
    // points, bit for bit) is answered from the paths the mesh keeps (PathCache).
    void FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& path) const;

    // The point of the mesh nearest to `p`, however far away it is. False only without a mesh.
    bool NearestPoint(const Vector3& p, Vector3* out) const;

    // The outline of every walkable polygon, for debug drawing and coverage checks.
    std::vector<std::vector<Vector3>> Polygons() const;
    float WalkableArea() const;

  private:
    // The back end's mesh and queries; null without a mesh.
    std::unique_ptr<NavQueries> impl_;
    NavMeshSettings settings_;
};

}  // namespace engine
