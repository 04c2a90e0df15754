#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "game/scenes/Layout.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

// The small steps every part of the scene builder repeats: named nodes placed locally or in
// the world, solid and trigger volumes, price-tagged plots. Solids also go into the
// navigation geometry, which is built once at the end.
class SceneParts {
  public:
    SceneParts(engine::Scene& scene, const layout::Layout& layout) : scene(scene), layout(layout) {}

    engine::Scene& scene;
    const layout::Layout& layout;
    engine::NavMeshGeometry navigation;
    // The world's floor tiles and the areas' floors laid over them, as drawn; once both are
    // built a tile is hidden while the area floors over it are all shown.
    struct DrawnFloor {
        layout::Rect rect;
        engine::MeshRenderer* renderer;
    };
    std::vector<DrawnFloor> worldFloors, areaFloors;

    // A child of `parent` (a root when null) at a local position, turned by `yaw` about +y.
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                             const engine::Vector3& localPos, float yaw = 0);
    // The same at a world position and world yaw.
    engine::GameObject* PlacedNode(const std::string& name, engine::GameObject* parent,
                                   const engine::Vector3& worldPos, float yaw = 0);
    void AddSolid(engine::GameObject* object, const layout::Volume& volume,
                  bool blocksNavigation = true);
    void AddTrigger(engine::GameObject* object, const layout::Volume& volume);
    // The plot's trigger on its object, its price tag ("Canvas" with "Progress" and
    // "Gold/Text") and its blocking collider on a child "Blocker".
    void AddPlot(engine::GameObject* plot, const layout::Plot& data);
};
