/*
 * Turns one shop's layout data into a tree of scene nodes. The shop, each area and each counter
 * get a node carrying their plot, and under it a "Mode" node for the content that belongs to it.
 * PlacedNode takes world coordinates from the layout, while Node takes offsets from the parent, so
 * the choice between them says which space a layout value is in. Solids, triggers and area floors
 * go through the shared SceneParts, which gathers them for work done after the shops are built.
 */
#include "game/scenes/build/ShopBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/build/ModelFactory.h"
#include "game/scenes/build/SceneParts.h"

using engine::GameObject;
using engine::Vector3;
namespace names = layout::names;

namespace {

// The footprint of a model on the floor, for the solid body of furniture without a volume.
layout::Volume Footprint(const layout::Model* model) {
    // With no parts the loop below would leave lo above hi and give a negative size, so a unit
    // cube standing on the floor (centre at y 0.5) is used instead.
    if (!model || model->parts.empty()) return {{0, 0.5f, 0}, {1, 1, 1}};
    // The box starts inside out, so the first part sets all six limits. One part at offset (0,
    // 0.5, 0) with size (2, 1, 1) gives lo (-1, 0, -0.5) and hi (1, 1, 0.5), hence centre (0, 0.5,
    // 0) and size (2, 1, 1).
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const layout::Part& p : model->parts) {
        Vector3 half = p.size * 0.5f;
        lo = {std::min(lo.x, p.offset.x - half.x), std::min(lo.y, p.offset.y - half.y),
              std::min(lo.z, p.offset.z - half.z)};
        hi = {std::max(hi.x, p.offset.x + half.x), std::max(hi.y, p.offset.y + half.y),
              std::max(hi.z, p.offset.z + half.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

void ShopBuilder::Build(const layout::Shop& shop) {
    GameObject* shopObject = parts_.PlacedNode(names::ShopName(shop.shopType), nullptr,
                                               shop.plot.position, shop.plot.yaw);
    parts_.AddPlot(shopObject, shop.plot);
    GameObject* mode = parts_.Node(names::kMode, shopObject, {});
    // "Mode" is put at the world's origin and unturned, although its parent has the plot's
    // position and yaw.
    mode->transform->SetPosition({});
    mode->transform->SetRotation({});
    BuildShopContent(mode, shop);
    for (size_t i = 0; i < shop.spawnPoints.size(); ++i)
        parts_.PlacedNode(names::SpawnName(static_cast<int>(i)), shopObject, shop.spawnPoints[i]);
    // Areas hang from the shop object beside "Mode", not inside it.
    for (const layout::Area& area : shop.areas) BuildArea(shopObject, shop, area);
}

void ShopBuilder::BuildShopContent(GameObject* mode, const layout::Shop& shop) {
    parts_.PlacedNode("Till", mode, shop.till);

    const layout::MoneyTable& t = shop.moneyTable;
    GameObject* table = parts_.PlacedNode("MoneyTable", mode, t.position, t.yaw);
    ModelFactory::Attach(parts_.scene, *table, parts_.layout, t.model, "Model");
    parts_.AddSolid(table, t.collider);
    // The money, slot and temporary points are offsets from the table, so they move and turn with
    // it.
    parts_.Node("Money", table, t.money);
    GameObject* slots = parts_.Node("Slots", table, {});
    for (size_t i = 0; i < t.slots.size(); ++i)
        parts_.Node(names::SlotName(static_cast<int>(i)), slots, t.slots[i]);
    parts_.Node("Temporary", table, t.temporary);

    const layout::ServiceDesk& d = shop.serviceDesk;
    GameObject* desk = parts_.PlacedNode("ServiceDesk", mode, d.position, d.yaw);
    ModelFactory::Attach(parts_.scene, *desk, parts_.layout, d.model, "Model");
    parts_.AddSolid(desk, d.collider);
    parts_.AddTrigger(desk, d.trigger);

    for (const layout::Station& s : shop.stations) {
        GameObject* station =
            parts_.PlacedNode(names::StationName(s.commodity), mode, s.position, s.yaw);
        ModelFactory::Attach(parts_.scene, *station, parts_.layout, s.model, "Model");
        parts_.AddSolid(station, s.collider);
        parts_.AddTrigger(station, s.trigger);
        parts_.Node(names::kMode, station, s.display);
        GameObject* canvas = parts_.Node(names::kCanvas, station, s.ring);
        canvas->layer = parts_.layout.layers.worldUi;
        parts_.Node("Progress", canvas, {});
        parts_.Node("PickPoint", station, s.pickPoint);
    }

    // A seat takes its spot's index, not a count of its own: if just spots 0 and 2 have seats, the
    // seats are numbered 0 and 2. Code that looks up a seat must therefore expect gaps.
    for (size_t i = 0; i < shop.waitingSpots.size(); ++i) {
        parts_.PlacedNode(names::WaitingSpotName(static_cast<int>(i)), mode,
                          shop.waitingSpots[i].position);
        if (shop.waitingSpots[i].seat)
            parts_.PlacedNode(names::SeatName(static_cast<int>(i)), mode,
                              *shop.waitingSpots[i].seat);
    }
    for (size_t i = 0; i < shop.hangOutSpots.size(); ++i)
        parts_.PlacedNode(names::HangOutName(static_cast<int>(i)), mode, shop.hangOutSpots[i]);
    // Waiters are named by their id, unlike the spots above, so reordering the list does not
    // rename them.
    for (const layout::WaiterSlot& w : shop.waiters) {
        GameObject* waiter = parts_.PlacedNode(names::WaiterName(w.id), mode, w.home, w.yaw);
        waiter->layer = parts_.layout.layers.waiters;
        ModelFactory::Attach(parts_.scene, *waiter, parts_.layout, shop.waiterModel, names::kMode,
                             true);
        parts_.Node("Content", waiter, parts_.layout.waiterRig.content);
        GameObject* tray = ModelFactory::Attach(parts_.scene, *waiter, parts_.layout,
                                                parts_.layout.waiterRig.trayModel, "tray");
        // When no tray model could be attached, an empty node takes its name and place, so the
        // offset below has an object to act on.
        if (!tray) tray = parts_.Node("tray", waiter, {});
        tray->transform->SetLocalPosition(parts_.layout.waiterRig.trayOffset);
        // Built active: a waiter's creation step runs only once its object is active, and it
        // hides itself there unless it is hired.
    }
    BuildDecor(mode, shop.decor);
}

void ShopBuilder::BuildArea(GameObject* shopObject, const layout::Shop& shop,
                            const layout::Area& area) {
    GameObject* areaObject =
        parts_.PlacedNode(names::AreaName(area.id), shopObject, area.plot.position, area.plot.yaw);
    parts_.AddPlot(areaObject, area.plot);
    GameObject* mode = parts_.Node(names::kMode, areaObject, {});
    mode->transform->SetPosition({});
    mode->transform->SetRotation({});
    const layout::Rect& b = area.bounds;
    Vector3 centre{(b.minX + b.maxX) / 2, 0, (b.minZ + b.maxZ) / 2};
    GameObject* floor = parts_.PlacedNode("Floor", mode, centre);
    auto* floorRenderer = floor->AddComponent<engine::MeshRenderer>();
    // The slab is 0.02 high and centred at y 0.005, so it reaches from -0.005 to 0.015 and its top
    // lies just above y 0.
    floorRenderer->AddPart(engine::Primitive::Box(), ModelFactory::ToColor(area.floorColour),
                           {0, 0.005f, 0}, {b.Width(), 0.02f, b.Depth()});
    // The same bounds are recorded with the renderer, so the floor tiles underneath can be matched
    // to this floor later.
    parts_.areaFloors.push_back({b, floorRenderer});
    BuildDecor(mode, area.decor);
    for (const layout::Counter& counter : area.counters) BuildCounter(areaObject, shop, counter);
}

void ShopBuilder::BuildCounter(GameObject* areaObject, const layout::Shop& shop,
                               const layout::Counter& counter) {
    GameObject* counterObject = parts_.PlacedNode(names::CounterName(counter.id), areaObject,
                                                  counter.plot.position, counter.plot.yaw);
    // Child 0 is "Mode", whose child 0 is the bed or pot.
    GameObject* mode = parts_.Node(names::kMode, counterObject, {});
    // The bed must stay the first node made under "Mode", as it is found by child index. Its name
    // is also its tag, which depends on the shop's type.
    GameObject* bed = parts_.Node(names::CounterTag(shop.shopType), mode, {});
    bed->tag = names::CounterTag(shop.shopType);
    const layout::Model* model = layout::FindModel(parts_.layout, shop.counterModel);
    parts_.Node("Seat", bed, counter.seat);
    parts_.Node("Stand", bed, counter.stand);
    parts_.Node("Exit", bed, counter.exit);
    if (model) ModelFactory::AddModel(*bed, *model, false);
    // The solid is added even when the model was not found; Footprint then supplies its unit cube.
    // It goes on the bed, while the plot goes on the counter object above it.
    parts_.AddSolid(bed, Footprint(model));
    parts_.AddPlot(counterObject, counter.plot);
}

void ShopBuilder::BuildDecor(GameObject* parent, const std::vector<layout::Decor>& decor) {
    for (size_t i = 0; i < decor.size(); ++i) {
        const layout::Decor& d = decor[i];
        GameObject* object =
            parts_.PlacedNode(names::DecorName(static_cast<int>(i)), parent, d.position, d.yaw);
        // An unknown model leaves the node without a mesh, but it keeps its name, and its collider
        // if it has one. Numbering restarts at 0 for each parent, so decor names are unique just
        // among siblings.
        if (const layout::Model* model = layout::FindModel(parts_.layout, d.model))
            ModelFactory::AddModel(*object, *model, false);
        if (d.collider) parts_.AddSolid(object, *d.collider);
    }
}
