#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"
#include "game/player/JoystickHud.h"
#include "game/player/KeeperAnimations.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

// The put-down button's handler belongs to the shortcut buttons; until they are in the game
// the button does what their Drop() does.
#if __has_include("game/presentation/ButtonManager.h")
#include "game/presentation/ButtonManager.h"
static void DropPressed() {
    if (ButtonManager* buttons = ButtonManager::Instance()) buttons->Drop();
}
#else
static void DropPressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Click");
    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->DropAllCustomer();
}
#endif

using engine::GameObject;
namespace names = layout::names;

namespace {

// A small panel in the scene that turns to face the camera, `size` UI units at `scale` world
// units each.
engine::Canvas* MakeWorldCanvas(GameObject& node, engine::Vector2 size, float scale) {
    auto* canvas = node.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldSize = size;
    canvas->faceCamera = true;
    node.transform->SetLocalScale({scale, scale, scale});
    return canvas;
}

// The "+$" label over the keeper: a text on a panel of its own, so that popping the text's
// scale leaves the panel's alone.
engine::Text* BuildMoneyLabel(engine::Scene& scene, GameObject& node) {
    MakeWorldCanvas(node, {300, 80}, 0.01f);
    GameObject* label = scene.CreateObject("Label", node.transform);
    label->layer = node.layer;
    label->AddComponent<engine::UIRect>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 64;
    text->color = {1, 0.84f, 0.2f, 0};  // invisible until a coin arrives
    node.SetActive(true);
    return text;
}

void WireKeeper(MainSceneContext& context, const JoystickHud::Parts& hud) {
    GameObject* keeper = context.Find(names::kKeeper);
    if (!keeper) {
        std::fprintf(stderr, "error: the scene has no \"%s\"\n", names::kKeeper);
        return;
    }
    if (engine::Transform* mode = keeper->transform->Find(names::kMode))
        mode->gameObject->AddComponent<engine::Animator>(KeeperAnimations::Controller());
    auto* pm = keeper->AddComponent<PlayerManager>();
    pm->touch = hud.knob;
    pm->dropBtn = hud.dropBtn;
    pm->tutorial = hud.tutorial;
    pm->serveRadius = context.layout.keeper.serveRadius;
    if (engine::Transform* point = keeper->transform->Find("MoneyPoint")) pm->moneyContent = point;
    if (engine::Transform* label = keeper->transform->Find("MoneyText"))
        pm->getMoneyText = BuildMoneyLabel(context.scene, *label->gameObject);
    if (auto* button = hud.dropBtn->GetComponent<engine::Button>())
        button->onClick.AddListener(DropPressed);
}

void WireStation(MainSceneContext& context, const std::string& path, CommodityType type) {
    GameObject* station = context.Find(path);
    if (!station) {
        std::fprintf(stderr, "error: the scene has no station \"%s\"\n", path.c_str());
        return;
    }
    if (engine::Transform* canvas = station->transform->Find(names::kCanvas)) {
        MakeWorldCanvas(*canvas->gameObject, {100, 100}, 0.012f);
        if (engine::Transform* ring = canvas->Find("Progress")) {
            ring->gameObject->AddComponent<engine::UIRect>()->Stretch();
            auto* image = ring->gameObject->AddComponent<engine::Image>();
            image->sprite = "ProgressRing";
            image->type = engine::ImageType::Filled;
            image->fillMethod = engine::FillMethod::Radial360;
            image->fillOrigin = 2;
            image->fillAmount = 0;
            image->raycastTarget = false;
        }
        canvas->gameObject->SetActive(false);  // shown while the keeper stands there
    }
    station->AddComponent<CommodityControl>()->commodityType = type;
}

}  // namespace

void SubsystemWiring::WirePlayer(MainSceneContext& context) {
    JoystickHud::Parts hud = JoystickHud::Build(context.scene);
    WireKeeper(context, hud);
    for (const layout::Shop& shop : context.layout.shops)
        for (const layout::Station& s : shop.stations)
            WireStation(context,
                        names::ShopContentPath(shop.shopType, names::StationName(s.commodity)),
                        static_cast<CommodityType>(s.commodity));
}

void SubsystemWiring::DecorateCommodity(engine::GameObject& root, int needIndex) {
    root.AddComponent<Commodity>()->type = static_cast<CommodityType>(needIndex + 1);
}
