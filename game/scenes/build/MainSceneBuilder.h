#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/scenes/Layout.h"
#include "game/scenes/build/SceneParts.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the "Main" scene from its layout: the managers, the templates, the floor, walls and
// doors, the keeper and the camera, both shops, the blind box and the navigation mesh; then each
// subsystem attaches its components (SubsystemWiring). Object names follow
// assets/layout/README.md.
//
// The work comes in stages (managers, world, each shop, navigation mesh, wiring, HUD) so the
// loading scene can build one a frame and show how far it has come.
class MainSceneBuilder {
  public:
    MainSceneBuilder(engine::Scene& scene, const layout::Layout& layout,
                     std::map<std::string, engine::Template>& templates)
        : parts_(scene, layout), templates_(templates) {}

    struct Stage {
        std::string name;
        std::function<void()> build;
    };
    // The stages in order; each needs the ones before it. The builder must outlive them.
    std::vector<Stage> Stages();
    // Every stage at once.
    void Build();

  private:
    void BuildWorld();
    void CoverWorldFloors();
    void BuildWall(engine::GameObject* walls, const layout::Wall& wall);
    void BuildDoors();
    void BuildKeeper();
    void BuildCamera();
    void BuildBlindBoxes();

    SceneParts parts_;
    std::map<std::string, engine::Template>& templates_;
};
