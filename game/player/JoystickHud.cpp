#include "game/player/JoystickHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientedRect.h"
#include "engine/ui/UIRect.h"
#include "game/player/DragBgController.h"
#include "game/player/DragController.h"
#include "game/presentation/HudBuilder.h"

using engine::GameObject;
using engine::Vector2;

namespace {

GameObject* MakeImage(engine::Scene& scene, const char* name, GameObject* parent,
                      const char* sprite, engine::Color colour) {
    GameObject* go = scene.CreateObject(name, parent->transform);
    go->AddComponent<engine::UIRect>();
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = colour;
    return go;
}

}  // namespace

JoystickHud::Parts JoystickHud::Build(engine::Scene& scene) {
    Parts parts;
    GameObject* root = scene.CreateObject(kCanvas);
    parts.canvas = root->AddComponent<engine::Canvas>();
    parts.canvas->landscapeReference = HudBuilder::kLandscapeReference;
    // Below the rest of the HUD, so its buttons take the presses over the touch area.
    parts.canvas->sortingOrder = -1;

    // Invisible, but it catches every touch in the lower part of the screen.
    GameObject* area = MakeImage(scene, "TouchArea", root, "", {1, 1, 1, 0});
    auto* areaRect = area->GetComponent<engine::UIRect>();
    areaRect->SetAnchors({0, 0}, {1, kTouchAreaTop});
    areaRect->SetSizeDelta({0, 0});
    areaRect->SetAnchoredPosition({0, 0});
    engine::OrientedRect::Attach(areaRect)->landscape.anchorMax = {1, kLandscapeTouchAreaTop};

    GameObject* bg = MakeImage(scene, "RemoteBg", area, "joystick_ring", {1, 1, 1, 0.45f});
    auto* bgRect = bg->GetComponent<engine::UIRect>();
    bgRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    bgRect->SetSizeDelta({kBackgroundSize, kBackgroundSize});
    bgRect->SetAnchoredPosition({0, kRestHeight});
    // The same height above the bottom either way, so the knob's rest measures alike.
    auto* bgOriented = engine::OrientedRect::Attach(bgRect);
    bgOriented->landscape.anchorMin = bgOriented->landscape.anchorMax = {kLandscapeRestX, 0};

    GameObject* knob = MakeImage(scene, "Core", bg, "joystick_knob", {1, 1, 1, 0.9f});
    knob->GetComponent<engine::UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {kKnobSize, kKnobSize});
    parts.knob = knob->AddComponent<DragController>();
    parts.area = area->AddComponent<DragBgController>();

    // The put-down button: the keeper shows it while it carries animals.
    GameObject* drop = MakeImage(scene, "DropBtn", root, "drop_button", engine::Color::White());
    drop->GetComponent<engine::UIRect>()->Place({1, 0}, {-170, 560}, {200, 200});
    drop->AddComponent<engine::Button>();
    drop->SetActive(false);
    parts.dropBtn = drop;

    // The walking hint above the joystick, until the keeper first walks.
    GameObject* hint = MakeImage(scene, "Tutorial", root, "hand_pointer", {1, 1, 1, 0.9f});
    hint->GetComponent<engine::UIRect>()->Place({0.5f, 0}, {0, kRestHeight + 260}, {220, 220});
    hint->GetComponent<engine::Image>()->raycastTarget = false;
    auto* hintOriented = engine::OrientedRect::Attach(hint->GetComponent<engine::UIRect>());
    hintOriented->landscape.anchorMin = hintOriented->landscape.anchorMax = {kLandscapeRestX, 0};
    parts.tutorial = hint;
    return parts;
}
