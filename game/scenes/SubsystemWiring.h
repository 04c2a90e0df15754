#pragma once

struct MainSceneContext;

// Each subsystem attaches its components to the objects the builder made, in this order,
// inside the scene's creation batch (so nothing wakes before everything is attached).
namespace SubsystemWiring {
void WirePlayer(MainSceneContext& context);      // joystick, keeper, stations
void WireCustomers(MainSceneContext& context);   // customers, arrivals, beds, tables, waiters, doors
void WireExpansion(MainSceneContext& context);   // plots: areas, shops, counters
void WireEngagement(MainSceneContext& context);  // events, sign-in, missions, blind boxes
void WirePresentation(MainSceneContext& context);  // HUD, audio, settings
}  // namespace SubsystemWiring
