#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WireCustomers(MainSceneContext& context) {}

void SubsystemWiring::DecorateCustomer(engine::GameObject& root,
                                       const layout::CustomerTemplate& data) {}

void SubsystemWiring::DecorateCoin(engine::GameObject& root) {}
