#pragma once

#include <map>
#include <string>

#include "engine/core/Template.h"

class SceneParts;

// The managers and their scene data: Save with the layout's first-launch arrays, GameManager
// with the templates, nodes and tuning the customers, stations and tables share, the HUD and
// audio managers.
class SceneDataBuilder {
  public:
    SceneDataBuilder(SceneParts& parts, std::map<std::string, engine::Template>& templates)
        : parts_(parts), templates_(templates) {}

    // Before the rest of the scene, so the managers are created first.
    void BuildManagers();
    // After the shops exist, since it points at their nodes.
    void FillGameManager();

  private:
    SceneParts& parts_;
    std::map<std::string, engine::Template>& templates_;
};
