/*
 * Keeps the enabled lights in one list, in the order they were enabled, and searches it from the
 * front.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::~Light() {
    // Does nothing if OnDisable has already removed the light; otherwise it prevents a dangling
    // pointer in the list.
    std::erase(Registry(), this);
}

Light* Light::For(const Scene* scene) {
    for (Light* light : Registry())
        if (light->gameObject->GetScene() == scene) return light;
    return Registry().empty() ? nullptr : Registry().front();
}

void Light::OnEnable() {
    Registry().push_back(this);
}

void Light::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace engine
