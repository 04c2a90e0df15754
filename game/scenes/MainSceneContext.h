#pragma once

#include <map>
#include <string>

#include "engine/core/Template.h"
#include "game/scenes/Layout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// What the "Main" scene builder hands to each subsystem's wiring: the scene being built, its
// layout and the templates made from it. Objects are found by their paths
// (assets/layout/README.md lists them).
struct MainSceneContext {
    engine::Scene& scene;
    const layout::Layout& layout;
    // Customer, commodity, coin and effect templates by name; they live as long as the game.
    std::map<std::string, engine::Template>& templates;

    engine::GameObject* Find(const std::string& path) const;
    const engine::Template* TemplateNamed(const std::string& name) const;
};

// An object the layout promises: found by its path, or null after one logged error that names
// it, so a wiring step skips what is missing instead of following a null pointer.
engine::GameObject* Required(const MainSceneContext& context, const std::string& path);
