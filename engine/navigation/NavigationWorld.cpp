/*
 * Ties a scene's agents and mesh to the frame: Install registers the world as a scene service and
 * hooks Step into AfterUpdate, and Step then runs the agents in the order they were added.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

NavigationWorld& NavigationWorld::Install(Scene& scene) {
    NavigationWorld* world = scene.AddService(std::make_unique<NavigationWorld>());
    // The hook captures a plain pointer, so the service must live for as long as the hook can run.
    scene.AddPhaseHook(ScenePhase::AfterUpdate, [world] { world->Step(Time::deltaTime); });
    return *world;
}

NavigationWorld* NavigationWorld::Of(const Scene* scene) {
    return scene ? scene->Service<NavigationWorld>() : nullptr;
}

bool NavigationWorld::BuildMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    geometry_ = geometry;
    return system_.BuildMesh(geometry, settings);
}

void NavigationWorld::Remove(NavMeshAgent* agent) {
    std::erase(agents_, agent);
}

void NavigationWorld::Step(float dt) {
    // Index loop: an agent's arrival may enable or disable other agents.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(dt);
}

}  // namespace engine
