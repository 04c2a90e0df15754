#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {
class Collider;
class Scene;
}  // namespace engine

// Where the keeper can walk in a built "Main" scene as it stands: the scene's floor with every
// solid that is there now (walls, furniture, the blockers of the plots not yet unlocked) at the
// keeper's own clearance. The mesh customers and waiters walk on is built once from everything
// the scene may ever show and leaves the blockers out, while the keeper's body meets exactly what
// stands, so whether a price tag can be stood on is asked here.
class KeeperReach {
  public:
    // Paths keep this much more than the keeper's body radius from walls and furniture, so a walk
    // along one never scrapes it.
    static constexpr float kMargin = 0.1f;

    // Builds the floor of `scene` for the keeper's body (its capsule) with the solids standing now
    // and the `extra` footprints (places a walker keeps out of, such as the service desks'
    // triggers). False, with one logged message, when the scene has no navigation or the mesh
    // cannot be built.
    bool Build(const engine::Scene& scene,
               const std::vector<engine::NavMeshGeometry::Box>& extra = {});

    const engine::NavMesh& Mesh() const { return mesh_; }
    float BodyRadius() const { return bodyRadius_; }
    // The corners of the shortest walk; it ends at the reachable point nearest `to`.
    std::vector<engine::Vector3> Path(const engine::Vector3& from, const engine::Vector3& to) const;
    // Whether the keeper, starting at `from`, can walk into the trigger volume `trigger`: the walk
    // ends with its body overlapping the volume.
    bool CanStandIn(const engine::Vector3& from, const engine::Collider& trigger) const;

    // The floor footprint of a box collider in the world; a zero box for other shapes.
    static engine::NavMeshGeometry::Box Footprint(const engine::Collider& collider);
    // Whether the floor point `p` lies within `margin` of the collider's box.
    static bool Inside(const engine::Collider& collider, const engine::Vector3& p, float margin);

  private:
    engine::NavMesh mesh_;
    float bodyRadius_ = 0.45f;
};
