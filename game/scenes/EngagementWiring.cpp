#include "engine/core/GameObject.h"
#include "game/engagement/MissionCounter.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WireEngagement(MainSceneContext& context) {
    // The daily missions count from the game's events.
    if (engine::GameObject* managers = context.Find("Managers"))
        managers->AddComponent<MissionCounter>();
}
