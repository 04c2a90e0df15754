#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Dresses the labels that stand in the 3D clinic: the scene builder leaves them as named nodes,
// and this makes them world-space canvases with their pictures and texts, keeping whatever
// components the features already put there.
//
//   plot "Canvas"           a tag flat on the floor: "Progress" ring, "Gold/Text" price
//   station "Canvas"        a ring over the station, turned to the camera, with the need icon
//   customer "Canvas"       the pick-up ring; "Need" the bubble, "Need/Bubble/Icon" the need
//   keeper "MoneyText"      the "+$" label over the keeper, turned to the camera
class WorldUi {
  public:
    // Scale that a plot's tag pops to when it is offered.
    static constexpr float kPriceTagScale = 0.005f;

    static void DressPriceTag(engine::GameObject& canvas);
    static void DressStationRing(engine::GameObject& canvas, const char* needPicture);
    static void DressCustomer(engine::GameObject& root);
    static void DressMoneyText(engine::GameObject& label);
    // Every plot tag and station ring of the built scene, and the keeper's label.
    static void DressScene(engine::Scene& scene);
};
