#pragma once

#include <map>
#include <string>

#include "engine/core/Template.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "game/scenes/Layout.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// Builds the "Main" scene from its layout: the floor, walls and doors, the keeper and the
// camera, both shops with their plots and furniture, the templates, the managers' scene data
// and the navigation mesh. Then each subsystem attaches its components (SubsystemWiring).
// Object names follow assets/layout/README.md.
class MainSceneBuilder {
  public:
    MainSceneBuilder(engine::Scene& scene, const layout::Layout& layout,
                     std::map<std::string, engine::Template>& templates)
        : scene_(scene), layout_(layout), templates_(templates) {}

    void Build();

  private:
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                             const engine::Vector3& localPos, float yaw = 0);
    engine::GameObject* PlacedNode(const std::string& name, engine::GameObject* parent,
                                   const engine::Vector3& worldPos, float yaw = 0);
    void AddSolid(engine::GameObject* object, const layout::Volume& volume,
                  bool blocksNavigation = true);
    void AddTrigger(engine::GameObject* object, const layout::Volume& volume);
    void AddPriceTag(engine::GameObject* plot);
    void AddPlot(engine::GameObject* plot, const layout::Plot& data);

    void BuildWorld();
    void BuildWall(engine::GameObject* walls, const layout::Wall& wall);
    void BuildDoors();
    void BuildKeeper();
    void BuildCamera();
    void BuildShop(const layout::Shop& shop);
    void BuildShopContent(engine::GameObject* mode, const layout::Shop& shop);
    void BuildArea(engine::GameObject* shopObject, const layout::Shop& shop,
                   const layout::Area& area);
    void BuildCounter(engine::GameObject* areaObject, const layout::Shop& shop,
                      const layout::Counter& counter);
    void BuildDecor(engine::GameObject* parent, const std::vector<layout::Decor>& decor);
    void BuildBlindBoxes();
    void BuildTemplates();
    void BuildManagers();
    void FillGameManager();

    engine::Scene& scene_;
    const layout::Layout& layout_;
    std::map<std::string, engine::Template>& templates_;
    engine::NavMeshGeometry navigation_;
};
