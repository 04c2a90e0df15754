#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/presentation/HudBuilder.h"
#include "game/presentation/SettingsDialogBuilder.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WorldUi.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

namespace {

// Props at least this tall hide what stands behind them in the blind box's close-up.
constexpr float kTallProp = 1.4f;

void SetLayer(engine::GameObject* object, int layer) {
    object->layer = layer;
    for (engine::Transform* child : object->transform->Children())
        SetLayer(child->gameObject, layer);
}

float ModelTop(const layout::Layout& layout, const std::string& name) {
    float top = 0;
    if (const layout::Model* model = layout::FindModel(layout, name))
        for (const layout::Part& part : model->parts)
            top = std::max(top, part.offset.y + part.size.y * 0.5f);
    return top;
}

void LayerTallDecor(MainSceneContext& context, const std::string& parentPath,
                    const std::vector<layout::Decor>& decor, int layer) {
    for (size_t i = 0; i < decor.size(); ++i) {
        if (ModelTop(context.layout, decor[i].model) < kTallProp) continue;
        std::string path = parentPath + "/" + layout::names::DecorName(static_cast<int>(i));
        if (engine::GameObject* object = context.Find(path)) SetLayer(object, layer);
    }
}

// The close-up of a blind box hides the layers of the labels, keeper, customers and waiters;
// the walls facing the camera and the tall props go on the labels' layer so they hide too.
void LayerFrontWallsAndTallProps(MainSceneContext& context) {
    namespace names = layout::names;
    const int layer = context.layout.layers.worldUi;
    for (const layout::Wall& wall : context.layout.world.walls) {
        bool front = wall.from.z == wall.to.z && wall.from.z <= 0;  // along x, nearest the camera
        if (!front) continue;
        if (engine::GameObject* w = context.Find("World/Walls/" + wall.name)) SetLayer(w, layer);
    }
    for (const layout::Shop& shop : context.layout.shops) {
        std::string shopPath = names::ShopName(shop.shopType);
        LayerTallDecor(context, shopPath + "/" + names::kMode, shop.decor, layer);
        for (const layout::Area& area : shop.areas)
            LayerTallDecor(context, shopPath + "/" + names::AreaName(area.id) + "/" + names::kMode,
                           area.decor, layer);
    }
}

}  // namespace

void SubsystemWiring::WirePresentation(MainSceneContext& context) {
    engine::Template& coinIcon = context.templates[UIManager::kCoinIconPool] =
        HudBuilder::CoinIconTemplate();
    int hireSlots =
        context.layout.shops.empty() ? 0 : static_cast<int>(context.layout.shops[0].waiters.size());
    HudBuilder::Build(context.scene, &coinIcon, hireSlots);
    SettingsDialogBuilder::Build(context.scene);
    SubsystemWiring::WireBoostsHud(context);
    LayerFrontWallsAndTallProps(context);
    // The need icons are the HUD's pictures of the four commodities.
    engine::GameObject* managers = Required(context, "Managers");
    if (GameManager* gm = managers ? managers->GetComponent<GameManager>() : nullptr)
        gm->commodityIcons = {WorldUi::NeedPicture(0), WorldUi::NeedPicture(1),
                              WorldUi::NeedPicture(2), WorldUi::NeedPicture(3)};
}
