#pragma once

struct MainSceneContext;
namespace engine {
class GameObject;
}
namespace layout {
struct CustomerTemplate;
}

// Each subsystem attaches its components to the objects the builder made, in this order,
// inside the scene's creation batch (so nothing wakes before everything is attached).
namespace SubsystemWiring {
void WirePlayer(MainSceneContext& context);        // joystick, keeper, stations
void WireCustomers(MainSceneContext& context);     // customers, arrivals, beds, tables
void WireExpansion(MainSceneContext& context);     // plots: areas, shops, counters
void WireEngagement(MainSceneContext& context);    // events, sign-in, missions, blind boxes
void WireDataManager(MainSceneContext& context);   // the text tables, goals, rewards, prices
void WireBlindBoxes(MainSceneContext& context);    // boxes, their close-up, BlindBoxManager
void WireBoostsHud(MainSceneContext& context);     // the event panel, the blind-box dialogs
void WirePresentation(MainSceneContext& context);  // HUD, audio, settings
void WireStaff(MainSceneContext& context);  // waiters, hiring, doors, shortcut buttons (on the HUD)

// Called by the template recipes on every new copy, after its object tree is built: the
// subsystems attach their components here (customers: Customer; commodities: Commodity;
// the coin: Price).
void DecorateCustomer(engine::GameObject& root, const layout::CustomerTemplate& data);
void DecorateCommodity(engine::GameObject& root, int needIndex);
void DecorateCoin(engine::GameObject& root);
}  // namespace SubsystemWiring
