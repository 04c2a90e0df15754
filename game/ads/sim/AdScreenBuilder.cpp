/*
 * Creates the ad screen's object tree under one canvas and hands the parts that change later to
 * the SimulatedAdScreen component. The helpers place a node by anchor and add an image or label to
 * it, and Build strings them together between BeginCreation and EndCreation. The component's Awake
 * reads panel and close, so both are assigned before EndCreation. After that the builder keeps
 * nothing, and the component drives the tree.
 */
#include "game/ads/sim/AdScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ads/sim/SimulatedAdScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The anchor is a point of the parent, with {0.5, 0.5} its centre and {1, 1} its top right corner;
// position is the offset from there, with y growing upwards.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                 Vector2 size) {
    GameObject* object = parent->GetScene()->CreateObject(name, parent->transform);
    object->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    return object;
}

// Images made here let presses through to whatever lies behind them; a caller that wants presses
// has to turn raycastTarget back on, as the close button does.
engine::Image* Picture(GameObject* object, const std::string& sprite, Color color) {
    engine::Image* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(GameObject* object, float size, Color color) {
    engine::Text* label = object->AddComponent<engine::Text>();
    label->fontSize = size;
    label->color = color;
    label->raycastTarget = false;
    label->shadowColor = Color::Black().WithAlpha(0.6f);
    label->shadowDistance = 3;
    return label;
}

}  // namespace

// The screen keeps a plain pointer to the network and does not own it, so the network has to
// outlive the screen's use of it.
SimulatedAdScreen* AdScreenBuilder::Build(engine::Scene& scene, SimulatedAdsSdk& network) {
    scene.BeginCreation();
    GameObject* root = scene.CreateObject(kRoot);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    SimulatedAdScreen* screen = root->AddComponent<SimulatedAdScreen>();
    screen->network = &network;

    GameObject* panel = scene.CreateObject("Panel", root->transform);
    panel->AddComponent<engine::UIRect>()->Stretch();
    // The backdrop takes every press, so nothing of the game below can be pressed meanwhile.
    engine::Image* backdrop = panel->AddComponent<engine::Image>();
    backdrop->color = Color::Hex(0x1B2233).WithAlpha(0.96f);
    screen->panel = panel;

    Picture(Node(panel, "Picture", {0.5f, 0.5f}, {0, 220}, {640, 640}), "ad_placeholder",
            Color::White());
    screen->title =
        Label(Node(panel, "Title", {0.5f, 0.5f}, {0, 640}, {900, 110}), 76, Color::Hex(0xFFFFFF));
    engine::LocalizedText::Attach(screen->title, "ad.title");
    screen->countdown = Label(Node(panel, "Countdown", {0.5f, 0.5f}, {0, -230}, {900, 90}), 60,
                              Color::Hex(0xFFE27A));
    GameObject* barBack = Node(panel, "Bar", {0.5f, 0.5f}, {0, -330}, {760, 36});
    Picture(barBack, "", Color::Hex(0x3A4560));
    // Fill has to stay a direct child of Bar: Refresh reaches the bar's back through the fill's
    // parent to hide both for interstitials.
    GameObject* fill = scene.CreateObject("Fill", barBack->transform);
    fill->AddComponent<engine::UIRect>()->Stretch();
    screen->bar = Picture(fill, "", Color::Hex(0x7BD67A));
    // The Filled type makes fillAmount decide how much of the stretched image is drawn, so
    // progress needs no change of its rectangle.
    screen->bar->type = engine::ImageType::Filled;
    screen->bar->fillMethod = engine::FillMethod::Horizontal;
    screen->bar->fillAmount = 0;
    screen->hint =
        Label(Node(panel, "Hint", {0.5f, 0.5f}, {0, -430}, {900, 70}), 44, Color::Hex(0xC9D1E6));
    engine::LocalizedText::Attach(screen->hint, "ad.closeLosesReward");

    // Anchored to the top right corner, 110 to the left and 130 down, so it keeps that distance
    // whatever the screen's proportions are.
    GameObject* close = Node(panel, "Close", {1, 1}, {-110, -130}, {130, 130});
    Picture(close, "close_button", Color::White())->raycastTarget = true;
    screen->close = close->AddComponent<engine::Button>();
    scene.EndCreation();
    return screen;
}
