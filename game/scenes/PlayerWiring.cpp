
/*
 * Builds the joystick HUD, then wires the keeper and the stations of each shop to it and to the
 * player components. The HUD has to come first, because the keeper's manager takes its knob, drop
 * button and tutorial. A missing keeper or station is logged and skipped, so the remaining wiring
 * still runs.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"
#include "game/player/JoystickHud.h"
#include "game/player/KeeperAnimations.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/ButtonActions.h"
#include "game/presentation/WorldUi.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

using engine::GameObject;
namespace names = layout::names;

namespace {

void WireKeeper(MainSceneContext& context, const JoystickHud::Parts& hud) {
    GameObject* keeper = context.Find(names::kKeeper);
    if (!keeper) {
        engine::Log::Error("error: the scene has no \"%s\"", names::kKeeper);
        return;
    }
    // The figure's joints are only drawn: what the keeper carries sits beside them.
    if (engine::Transform* mode = keeper->transform->Find(names::kMode))
        mode->gameObject->AddComponent<engine::Animator>(KeeperAnimations::Controller())->posing =
            engine::Animator::Posing::WhenDrawn;
    auto* pm = keeper->AddComponent<PlayerManager>();
    pm->touch = hud.knob;
    pm->dropBtn = hud.dropBtn;
    pm->tutorial = hud.tutorial;
    pm->serveRadius = context.layout.keeper.serveRadius;
    // The money point and label are optional children: without one, its field keeps the manager's
    // own default and the keeper still works as wired.
    if (engine::Transform* point = keeper->transform->Find("MoneyPoint")) pm->moneyContent = point;
    if (engine::Transform* label = keeper->transform->Find("MoneyText"))
        pm->getMoneyText = WorldUi::DressMoneyText(*label->gameObject);
    if (auto* button = hud.dropBtn->GetComponent<engine::Button>())
        button->onClick.AddListener(ButtonActions::Drop);
}

void WireStation(MainSceneContext& context, const std::string& path, CommodityType type) {
    GameObject* station = context.Find(path);
    if (!station) {
        engine::Log::Error("error: the scene has no station \"%s\"", path.c_str());
        return;
    }
    // Commodity types start at 1 but need pictures at 0, so a PILL station (1) shows picture 0 and
    // TAKEABATH (4) picture 3.
    if (engine::Transform* canvas = station->transform->Find(names::kCanvas)) {
        WorldUi::DressStationRing(*canvas->gameObject,
                                  WorldUi::NeedPicture(static_cast<int>(type) - 1));
        canvas->gameObject->SetActive(false);  // shown while the keeper stands there
    }
    station->AddComponent<CommodityControl>()->commodityType = type;
}

}  // namespace

void SubsystemWiring::WirePlayer(MainSceneContext& context) {
    JoystickHud::Parts hud = JoystickHud::Build(context.scene);
    WireKeeper(context, hud);
    // A station's path depends only on its shop type and commodity, so two stations with the same
    // pair would resolve to one object and give it two controls.
    for (const layout::Shop& shop : context.layout.shops)
        for (const layout::Station& s : shop.stations)
            WireStation(context,
                        names::ShopContentPath(shop.shopType, names::StationName(s.commodity)),
                        static_cast<CommodityType>(s.commodity));
}

// Reverses the shift made for the station rings: need index 0 becomes type 1.
void SubsystemWiring::DecorateCommodity(engine::GameObject& root, int needIndex) {
    root.AddComponent<Commodity>()->type = static_cast<CommodityType>(needIndex + 1);
}
