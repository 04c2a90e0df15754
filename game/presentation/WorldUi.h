#pragma once

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

// Dresses the labels that stand in the 3D clinic: the scene builder leaves them as named nodes,
// and this makes them world-space canvases with their pictures and texts, keeping whatever
// components the features already put there.
//
//   plot "Canvas"           a tag flat on the floor: "Progress" ring, "Gold/Text" price
//   station "Canvas"        a ring over the station, turned to the camera, with the need icon
//   customer "Canvas"       the pick-up ring; "Need" the bubble, "Need/Bubble/Icon" the need
//   keeper "MoneyText"      the "+$" label over the keeper, turned to the camera
//
// The features' wiring calls the one for its own nodes (the keeper's for the stations and the
// "+$" label); DressScene does the plot tags, which no feature dresses.
class WorldUi {
  public:
    // Scale that a plot's tag pops to when it is offered.
    static constexpr float kPriceTagScale = 0.005f;

    // The picture of a need (a commodity type minus 1), from 0 to 3; empty for any other.
    static const char* NeedPicture(int needIndex);

    static void DressPriceTag(engine::GameObject& canvas);
    static void DressStationRing(engine::GameObject& canvas, const char* needPicture);
    static void DressCustomer(engine::GameObject& root);
    // The "+$" label: a text on a panel of its own, so that popping the text's scale leaves
    // the panel's alone. The text starts invisible, until a coin arrives.
    static engine::Text* DressMoneyText(engine::GameObject& node);
    // Every plot tag of the built scene.
    static void DressPriceTags(engine::Scene& scene);
};
