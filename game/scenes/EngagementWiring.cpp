/*
 * The engagement step of the wiring leaves the scene unchanged.
 */
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WireEngagement(MainSceneContext& context) {}
