#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WireCustomers(MainSceneContext& context) {}
