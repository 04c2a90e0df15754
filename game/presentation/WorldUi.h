#pragma once

namespace engine {
class GameObject;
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
// Each feature's wiring calls the one for its own nodes: the keeper's for the stations and the
// "+$" label, the plots' for their tags, the scene builder for the customer template.
class WorldUi {
  public:
    // The picture of a need (a commodity type minus 1), from 0 to 3; empty for any other.
    static const char* NeedPicture(int needIndex);

    // `scale`: world units per UI unit of the tag once it has popped open.
    static void DressPriceTag(engine::GameObject& canvas, float scale);
    static void DressStationRing(engine::GameObject& canvas, const char* needPicture);
    static void DressCustomer(engine::GameObject& root);
    // The "+$" label: a text on a panel of its own, so that popping the text's scale leaves
    // the panel's alone. The text starts invisible, until a coin arrives.
    static engine::Text* DressMoneyText(engine::GameObject& node);
};
