/*
 * Looks up scene objects by path and templates by name, giving null on a miss. Required alone logs
 * the miss, so callers of Find and TemplateNamed must test what they get.
 */
#include "game/scenes/MainSceneContext.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

engine::GameObject* MainSceneContext::Find(const std::string& path) const {
    return scene.Find(path);
}

engine::GameObject* Required(const MainSceneContext& context, const std::string& path) {
    engine::GameObject* object = context.Find(path);
    if (!object) engine::Log::Error("error: the scene has no \"%s\"", path.c_str());
    return object;
}

const engine::Template* MainSceneContext::TemplateNamed(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}
