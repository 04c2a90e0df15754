/*
 * Attaches the unlockable plots (shops, their areas, the areas' counters) to objects that must
 * already stand in the scene under the names the layout implies. Each plot gets its state, price,
 * index, colliders and price tag through the same helper. A missing object is logged and skipped
 * together with everything nested below it, while its siblings are still wired. Links between
 * areas, and the shop's unlock offers, are made only after all areas of that shop exist.
 */
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/expansion/AreaControl.h"
#include "game/expansion/BuildControl.h"
#include "game/expansion/CounterController.h"
#include "game/expansion/CounterMode.h"
#include "game/expansion/ShopControl.h"
#include "game/expansion/UnlockOffer.h"
#include "game/presentation/WorldUi.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

using engine::GameObject;
namespace names = layout::names;

namespace {

// Reuses a child that is already there, so objects placed earlier keep their position and layer. A
// new child takes its parent's layer, so whatever hides or shows that layer treats both alike.
GameObject* ChildOrNew(engine::Scene& scene, GameObject* parent, const char* name) {
    if (engine::Transform* t = parent->transform->Find(name)) return t->gameObject;
    GameObject* child = scene.CreateObject(name, parent->transform);
    child->layer = parent->layer;
    return child;
}

// "Canvas" with "Progress" and "Gold/Text": the world-space price tag lying on the floor.
void WirePriceTag(engine::Scene& scene, GameObject* plot) {
    // Asked before ChildOrNew, because afterwards the canvas exists either way. Only a newly made
    // canvas is lifted; one that was there keeps its own position.
    bool made = !plot->transform->Find(names::kCanvas);
    GameObject* canvas = ChildOrNew(scene, plot, names::kCanvas);
    if (made) canvas->transform->SetLocalPosition({0, 0.05f, 0});  // just above the floor
    WorldUi::DressPriceTag(*canvas, BuildControl::kTagScale);
}

// The plot fields every kind shares; the trigger and the blocker come from the builder.
void WirePlot(engine::Scene& scene, BuildControl* plot, const layout::Plot& data) {
    plot->states = static_cast<BuildingStates>(data.state);
    plot->requiredCost = data.price;
    plot->index = data.index;
    // Goes through the components because solid and trigger colliders share one base type, and
    // only isTrigger tells them apart. With several triggers the last one wins.
    for (const auto& c : plot->gameObject->Components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get());
            collider && collider->isTrigger)
            plot->trigger = collider;
    // A plot without a "Blocker" child is valid (the layout's collider is optional), so nothing is
    // logged here, unlike for the trigger below.
    if (engine::Transform* blocker = plot->transform->Find("Blocker"))
        plot->collider = blocker->gameObject->GetComponent<engine::Collider>();
    if (!plot->trigger)
        engine::Log::Error("plot %s has no trigger; the keeper cannot pay for it",
                           plot->transform->Path().c_str());
    WirePriceTag(scene, plot->gameObject);
}

GameObject* Require(MainSceneContext& context, const std::string& path) {
    GameObject* object = context.Find(path);
    if (!object) engine::Log::Error("expansion: the scene has no \"%s\"", path.c_str());
    return object;
}

}  // namespace

void SubsystemWiring::WireExpansion(MainSceneContext& context) {
    for (const layout::Shop& shop : context.layout.shops) {
        GameObject* shopObject = Require(context, names::ShopName(shop.shopType));
        if (!shopObject) continue;
        auto* shopControl = shopObject->AddComponent<ShopControl>();
        shopControl->id = shop.id;
        shopControl->shopType = static_cast<ShopType>(shop.shopType);
        WirePlot(context.scene, shopControl, shop.plot);

        // Only areas whose object was found get in, so a lookup by id here also tells whether the
        // area was wired.
        std::map<int, AreaControl*> areas;
        for (const layout::Area& area : shop.areas) {
            GameObject* areaObject = Require(context, names::AreaPath(shop.shopType, area.id));
            if (!areaObject) continue;
            auto* areaControl = areaObject->AddComponent<AreaControl>();
            areaControl->id = area.id;
            areaControl->shopType = static_cast<ShopType>(shop.shopType);
            WirePlot(context.scene, areaControl, area.plot);
            areas[area.id] = areaControl;

            for (const layout::Counter& counter : area.counters) {
                GameObject* counterObject =
                    Require(context, names::CounterPath(shop.shopType, area.id, counter.id));
                if (!counterObject) continue;
                auto* counterControl = counterObject->AddComponent<CounterController>();
                counterControl->shopId = shop.id;
                counterControl->id = counter.id;
                WirePlot(context.scene, counterControl, counter.plot);
                if (engine::Transform* mode = counterObject->transform->Find(names::kMode))
                    mode->gameObject->AddComponent<CounterMode>();
                // Appended in layout order with missing counters left out, so a position in this
                // list need not equal the counter's id.
                areaControl->counters.push_back(counterControl);
            }
        }
        // A second pass, because an area may lead to one listed after it: if area 0 names area 2,
        // area 2 has no control yet while area 0 is being wired. Ids that were not wired are
        // passed over.
        for (const layout::Area& area : shop.areas) {
            auto it = areas.find(area.id);
            if (it == areas.end()) continue;
            for (int next : area.nextAreas)
                if (auto n = areas.find(next); n != areas.end())
                    it->second->nextAreas.push_back(n->second->transform);
        }
        if (!shop.offers.empty()) {
            auto* offer = shopObject->AddComponent<UnlockOffer>();
            offer->plot = shopControl;
            for (int id : shop.offers)
                if (auto a = areas.find(id); a != areas.end()) offer->offers.push_back(a->second);
        }
    }
}
