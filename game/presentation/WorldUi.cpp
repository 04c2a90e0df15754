/*
 * Turns plain scene nodes into world-space labels by find-or-create: a named child or a component
 * that exists is reused, a missing one is added, and its looks are then overwritten. Dressing the
 * same node again therefore resets it, with its ring back to empty, instead of stacking
 * duplicates. The Dress calls first put a canvas on a node and scale it from UI units to world
 * units, then lay out rectangles, pictures and texts below it in the canvas's own units.
 */
#include "game/presentation/WorldUi.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::UIRect;
using engine::Vector2;

namespace {

// Keeps a component that a feature has already added, so pointers to it stay valid and settings
// the caller does not overwrite survive.
template <class T>
T* Ensure(GameObject& object) {
    T* component = object.GetComponent<T>();
    return component ? component : object.AddComponent<T>();
}

// The size is in UI units and the caller's local scale turns it into world units: 200 units at
// 0.0065 span 1.3, before any scale of the parents.
engine::Canvas* WorldCanvas(GameObject& object, Vector2 size) {
    auto* canvas = Ensure<engine::Canvas>(object);
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldSize = size;
    return canvas;
}

// A created child takes its parent's layer, so that a camera hiding the labels by layer hides it
// too; a child that was found keeps its own.
GameObject* Child(GameObject& parent, const std::string& name) {
    if (engine::Transform* t = parent.transform->Find(name)) return t->gameObject;
    GameObject* child = parent.GetScene()->CreateObject(name, parent.transform);
    child->layer = parent.layer;
    return child;
}

// Lays a child out around the centre of its parent's rectangle.
UIRect* Rect(GameObject& object, Vector2 position, Vector2 size) {
    UIRect* rect = Ensure<UIRect>(object);
    rect->Place({0.5f, 0.5f}, position, size);
    return rect;
}

Image* Picture(GameObject& object, const std::string& sprite, Color color = Color::White()) {
    Image* image = Ensure<Image>(object);
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A ring that fills clockwise from the top.
Image* Ring(GameObject& object, float fill) {
    Image* image = Picture(object, "progress_ring");
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Radial360;
    image->fillOrigin = 2;
    image->fillClockwise = true;
    image->fillAmount = fill;
    return image;
}

Text* Label(GameObject& object, float size, Color color) {
    Text* text = Ensure<Text>(object);
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

}  // namespace

// The table follows the order of layout::Commodity: TakeABath has the value 4, so its index is 3
// and its picture need_takeabath. A new need has to extend the table and the bound of 4 together,
// or it comes out as the empty string.
const char* WorldUi::NeedPicture(int needIndex) {
    static constexpr const char* kPictures[] = {"need_pill", "need_potion", "need_bath",
                                                "need_takeabath"};
    return needIndex >= 0 && needIndex < 4 ? kPictures[needIndex] : "";
}

void WorldUi::DressPriceTag(GameObject& canvas, float scale) {
    // Flat on the floor and upright on screen, whichever way the plot is turned; the tag is as
    // wide as the plot's trigger at 0.005 world units each, the ring round the remaining price.
    constexpr float kTag = 360, kRing = 320;
    WorldCanvas(canvas, {kTag, kTag});
    // Set in world space, because a local rotation would have the plot's yaw added to it.
    canvas.transform->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    canvas.transform->SetLocalScale(engine::Vector3::One() * scale);
    GameObject* back = Child(canvas, "Back");
    // Progress or Gold may exist already, so the back is moved ahead of them in the sibling order
    // to stay beneath them.
    back->transform->SetAsFirstSibling();
    Rect(*back, {0, 0}, {kTag, kTag});
    Picture(*back, "plot_tag");
    GameObject* progress = Child(canvas, "Progress");
    Rect(*progress, {0, 0}, {kRing, kRing});
    Ring(*progress, 0);
    GameObject* gold = Child(canvas, "Gold");
    Rect(*gold, {0, 0}, {310, 130});
    GameObject* coin = Child(*gold, "Coin");
    // The coin and the price share the 310 wide row: the coin covers -152 to -56 and the text -59
    // to 155, which is the row's edge.
    Rect(*coin, {-104, 0}, {96, 96});
    Picture(*coin, "coin");
    GameObject* text = Child(*gold, "Text");
    Rect(*text, {48, 0}, {214, 120});
    Label(*text, 92, Color::White());
}

void WorldUi::DressStationRing(GameObject& canvas, const char* needPicture) {
    WorldCanvas(canvas, {200, 200})->faceCamera = true;
    canvas.transform->SetLocalScale(engine::Vector3::One() * 0.0065f);
    GameObject* back = Child(canvas, "Back");
    back->transform->SetAsFirstSibling();
    // The disc takes 150 of the 200 units, which leaves the ring visible around it.
    Rect(*back, {0, 0}, {150, 150});
    Picture(*back, "disc", Color::White().WithAlpha(0.85f));
    GameObject* progress = Child(canvas, "Progress");
    Rect(*progress, {0, 0}, {200, 200});
    Ring(*progress, 0);
    GameObject* icon = Child(canvas, "Icon");
    Rect(*icon, {0, 0}, {118, 118});
    Picture(*icon, needPicture);
}

// Either node may be absent and is then skipped without a message. Neither canvas sets faceCamera
// here, because the customer turns both itself.
void WorldUi::DressCustomer(GameObject& root) {
    if (engine::Transform* c = root.transform->Find("Canvas")) {
        GameObject& canvas = *c->gameObject;
        WorldCanvas(canvas, {120, 120});
        canvas.transform->SetLocalScale(engine::Vector3::One() * 0.008f);
        GameObject* progress = Child(canvas, "Progress");
        Rect(*progress, {0, 0}, {120, 120});
        Ring(*progress, 0);
    }
    if (engine::Transform* n = root.transform->Find("Need")) {
        GameObject& need = *n->gameObject;
        WorldCanvas(need, {160, 144});
        need.transform->SetLocalScale(engine::Vector3::One() * 0.0075f);
        GameObject* bubble = Child(need, "Bubble");
        Rect(*bubble, {0, 0}, {160, 144});
        Picture(*bubble, "speech_bubble");
        GameObject* icon = Child(*bubble, "Icon");
        Rect(*icon, {0, 12}, {92, 92});
        // Need 0 is just a starting picture; the customer sets the icon of its own need later.
        Picture(*icon, NeedPicture(0));
    }
}

Text* WorldUi::DressMoneyText(GameObject& node) {
    WorldCanvas(node, {300, 80})->faceCamera = true;
    node.transform->SetLocalScale(engine::Vector3::One() * 0.01f);
    GameObject* label = Child(node, "Label");
    Ensure<UIRect>(*label)->Stretch();
    Text* text = Label(*label, 64, Color::Hex(0xFFD84A).WithAlpha(0));
    // Gold ink alone vanishes on the pale floors and on the keeper's load.
    text->shadowColor = Color::Hex(0x5A3A00).WithAlpha(0.85f);
    text->shadowDistance = 5;
    // The node may come in switched off. From here on the text's alpha of 0 is what hides it, so
    // showing the label takes a colour change.
    node.SetActive(true);
    return text;
}
