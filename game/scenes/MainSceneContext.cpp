/*
 * Lookups by name for the wiring code; an unknown template name gives null and adds no map entry.
 */
#include "game/scenes/MainSceneContext.h"

#include "engine/core/Scene.h"

engine::GameObject* MainSceneContext::Find(const std::string& path) const {
    return scene.Find(path);
}

const engine::Template* MainSceneContext::TemplateNamed(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}
