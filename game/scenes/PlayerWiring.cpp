#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WirePlayer(MainSceneContext& context) {}

void SubsystemWiring::DecorateCommodity(engine::GameObject& root, int needIndex) {}
