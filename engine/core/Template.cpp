/*
 * Runs a template's recipe on a fresh root inside a creation batch; within an outer batch, waking
 * waits for that one to close.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* Template::Instantiate(Scene& scene, Transform* parent) const {
    scene.BeginCreation();
    GameObject* root = scene.CreateObject(name_, parent);
    if (recipe_) recipe_(*root);
    scene.EndCreation();
    return root;
}

}  // namespace engine
