#include "game/scenes/build/MainSceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WorldUi.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"
#include "game/scenes/build/ModelFactory.h"

using engine::BoxShape;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace names = layout::names;

namespace {

constexpr float kPi = 3.14159265358979f;

// The footprint of a model on the floor, for the solid body of furniture without a volume.
layout::Volume Footprint(const layout::Model* model) {
    if (!model || model->parts.empty()) return {{0, 0.5f, 0}, {1, 1, 1}};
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

// The nav footprint of a volume placed on an object (its centre turned by the object's yaw).
engine::NavMeshGeometry::Box NavBox(const GameObject* object, const layout::Volume& v) {
    Vector3 centre = object->transform->TransformPoint(v.center);
    return {centre, v.size.x, v.size.z, object->transform->EulerAngles().y};
}

}  // namespace

GameObject* MainSceneBuilder::Node(const std::string& name, GameObject* parent,
                                   const Vector3& localPos, float yaw) {
    GameObject* node = scene_.CreateObject(name, parent ? parent->transform : nullptr);
    if (parent) node->layer = parent->layer;
    node->transform->SetLocalPosition(localPos);
    node->transform->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    return node;
}

GameObject* MainSceneBuilder::PlacedNode(const std::string& name, GameObject* parent,
                                         const Vector3& worldPos, float yaw) {
    GameObject* node = scene_.CreateObject(name, parent ? parent->transform : nullptr);
    if (parent) node->layer = parent->layer;
    node->transform->SetPosition(worldPos);
    node->transform->SetRotation(Quaternion::Euler(0, yaw, 0));
    return node;
}

void MainSceneBuilder::AddSolid(GameObject* object, const layout::Volume& volume,
                                bool blocksNavigation) {
    auto* collider = object->AddComponent<Collider>();
    collider->shape = BoxShape{.size = volume.size, .center = volume.center};
    if (blocksNavigation) navigation_.boxes.push_back(NavBox(object, volume));
}

void MainSceneBuilder::AddTrigger(GameObject* object, const layout::Volume& volume) {
    auto* collider = object->AddComponent<Collider>();
    collider->shape = BoxShape{.size = volume.size, .center = volume.center};
    collider->isTrigger = true;
}

void MainSceneBuilder::AddPriceTag(GameObject* plot) {
    GameObject* canvas = Node(names::kCanvas, plot, {0, 0.05f, 0});
    canvas->layer = layout_.layers.worldUi;
    Node("Progress", canvas, {});
    GameObject* gold = Node("Gold", canvas, {});
    Node("Text", gold, {});
}

void MainSceneBuilder::AddPlot(GameObject* plot, const layout::Plot& data) {
    AddTrigger(plot, data.trigger);
    AddPriceTag(plot);
    // The blocking collider keeps the keeper out until the plot is bought; navigation ignores
    // it, since the mesh is never rebuilt when plots unlock.
    if (data.collider) AddSolid(Node("Blocker", plot, {}), *data.collider, false);
}

void MainSceneBuilder::Build() {
    engine::PhysicsScene::Install(scene_);
    engine::NavigationWorld& navigation = engine::NavigationWorld::Install(scene_);

    BuildManagers();
    BuildTemplates();
    BuildWorld();
    BuildDoors();
    BuildKeeper();
    BuildCamera();
    for (const layout::Shop& shop : layout_.shops) BuildShop(shop);
    BuildBlindBoxes();
    FillGameManager();

    navigation.BuildMesh(navigation_);

    MainSceneContext context{scene_, layout_, templates_};
    SubsystemWiring::WirePlayer(context);
    SubsystemWiring::WireCustomers(context);
    SubsystemWiring::WireExpansion(context);
    SubsystemWiring::WireEngagement(context);
    SubsystemWiring::WirePresentation(context);
}

void MainSceneBuilder::BuildWorld() {
    GameObject* world = Node(names::kWorld, nullptr, {});
    GameObject* floors = Node("Floor", world, {});
    for (const layout::Floor& f : layout_.world.floors) {
        Vector3 centre{(f.rect.minX + f.rect.maxX) / 2, 0, (f.rect.minZ + f.rect.maxZ) / 2};
        GameObject* tile = PlacedNode(f.name, floors, centre);
        tile->AddComponent<engine::MeshRenderer>()->AddPart(
            engine::Primitive::Box(), ModelFactory::ToColor(f.colour), {0, -0.05f, 0},
            {f.rect.Width(), 0.1f, f.rect.Depth()});
        navigation_.floors.push_back({centre, f.rect.Width(), f.rect.Depth()});
    }
    GameObject* walls = Node("Walls", world, {});
    for (const layout::Wall& w : layout_.world.walls) BuildWall(walls, w);
    GameObject* obstacles = Node("Obstacles", world, {});
    for (const layout::Obstacle& o : layout_.world.obstacles) {
        GameObject* object = PlacedNode(o.name, obstacles, o.center, o.yaw);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto* collider = object->AddComponent<Collider>();
        engine::Color colour = ModelFactory::ToColor(o.colour);
        if (o.shape == layout::ObstacleShape::Box) {
            renderer->AddPart(engine::Primitive::Box(), colour, {0, o.size.y / 2, 0}, o.size);
            collider->shape = BoxShape{.size = o.size, .center = {0, o.size.y / 2, 0}};
            navigation_.boxes.push_back({o.center, o.size.x, o.size.z, o.yaw});
        } else {
            renderer->AddPart(engine::Primitive::Cylinder(), colour, {0, o.size.y / 2, 0},
                              {o.radius * 2, o.size.y, o.radius * 2});
            collider->shape = engine::SphereShape{.radius = o.radius};
            navigation_.circles.push_back({o.center, o.radius});
        }
    }
}

void MainSceneBuilder::BuildWall(GameObject* walls, const layout::Wall& wall) {
    Vector3 along = wall.to - wall.from;
    float length = along.Magnitude();
    if (length < 1e-4f) return;
    Vector3 dir = along / length;
    // Cut the wall at its door openings: [start, end] stretches along it that stay solid.
    std::vector<std::pair<float, float>> gaps;
    for (const std::string& opening : wall.openings)
        for (const layout::Door& door : layout_.world.doors)
            if (door.name == opening) {
                float t = Vector3::Dot(door.position - wall.from, dir);
                gaps.push_back({t - door.width / 2, t + door.width / 2});
            }
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::pair<float, float>> pieces;
    float start = 0;
    for (auto [a, b] : gaps) {
        if (a > start) pieces.push_back({start, a});
        start = std::max(start, b);
    }
    if (start < length) pieces.push_back({start, length});

    float yaw = std::atan2(dir.x, dir.z) * 180.f / kPi;  // the wall's local z runs along it
    engine::Color colour = ModelFactory::ToColor(wall.colour);
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto [a, b] = pieces[i];
        if (b - a < 1e-3f) continue;
        Vector3 centre = wall.from + dir * ((a + b) / 2);
        std::string name = pieces.size() == 1 ? wall.name : wall.name + "_" + std::to_string(i);
        GameObject* piece = PlacedNode(name, walls, centre, yaw);
        Vector3 size{wall.thickness, wall.height, b - a};
        piece->AddComponent<engine::MeshRenderer>()->AddPart(engine::Primitive::Box(), colour,
                                                             {0, wall.height / 2, 0}, size);
        auto* collider = piece->AddComponent<Collider>();
        collider->shape = BoxShape{.size = size, .center = {0, wall.height / 2, 0}};
        navigation_.boxes.push_back({centre, size.x, size.z, yaw});
    }
}

void MainSceneBuilder::BuildDoors() {
    for (const layout::Door& door : layout_.world.doors) {
        GameObject* object = PlacedNode(door.name, nullptr, door.position, door.yaw);
        AddTrigger(object, door.trigger);
        bool alongX = door.kind == layout::DoorKind::Door;
        engine::Color colour = ModelFactory::ToColor(door.leafColour);
        float closed[2] = {door.value3, door.value4};
        const char* leaves[2] = {"Left", "Right"};
        for (int i = 0; i < 2; ++i) {
            Vector3 local = alongX ? Vector3{closed[i], 0, 0} : Vector3{0, 0, closed[i]};
            GameObject* leaf = Node(leaves[i], object, local);
            leaf->AddComponent<engine::MeshRenderer>()->AddPart(
                engine::Primitive::Box(), colour, {0, door.leafSize.y / 2, 0}, door.leafSize);
        }
    }
}

void MainSceneBuilder::BuildKeeper() {
    const layout::Keeper& k = layout_.keeper;
    GameObject* keeper = PlacedNode(names::kKeeper, nullptr, k.position, k.yaw);
    keeper->tag = "Player";
    keeper->layer = layout_.layers.keeper;
    keeper->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Dynamic;
    keeper->AddComponent<Collider>()->shape = engine::CapsuleShape{
        .radius = k.bodyRadius, .height = k.bodyHeight, .center = {0, k.bodyHeight / 2, 0}};
    GameObject* mode = ModelFactory::Attach(scene_, *keeper, layout_, k.model, names::kMode, true);
    if (!mode) mode = Node(names::kMode, keeper, {});
    Node("Content", keeper, k.content);
    GameObject* tray = ModelFactory::Attach(scene_, *keeper, layout_, k.trayModel, "tray");
    if (!tray) tray = Node("tray", keeper, {});
    tray->transform->SetLocalPosition(k.trayOffset);
    tray->SetActive(false);  // shown while the keeper carries commodities
    Node("MoneyPoint", keeper, k.moneyPoint);
    GameObject* label = Node("MoneyText", keeper, k.moneyText);
    label->layer = layout_.layers.worldUi;
    label->SetActive(false);
}

void MainSceneBuilder::BuildCamera() {
    const layout::FollowCamera& c = layout_.camera;
    GameObject* eye = Node("Main Camera", nullptr, {});
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = c.fovY;
    camera->nearClip = c.nearPlane;
    camera->farClip = c.farPlane;
    eye->AddComponent<engine::CameraBrain>();

    GameObject* rig = Node("FollowCamera", nullptr, {});
    auto* follow = rig->AddComponent<engine::FollowRig>();
    float pitch = c.pitch * kPi / 180.f;
    follow->followOffset =
        Vector3{0, std::sin(pitch), -std::cos(pitch)} * c.distance + c.lookAtOffset;
    follow->lookAtOffset = c.lookAtOffset;
    follow->damping = c.followSharpness > 0 ? 1.f / c.followSharpness : 0.f;
    if (GameObject* keeper = scene_.Find(names::kKeeper)) {
        follow->SetFollow(keeper->transform);
        follow->SetLookAt(keeper->transform);
    }

    GameObject* sun = Node("Directional Light", nullptr, {});
    sun->transform->SetRotation(Quaternion::Euler(50, 30, 0));
    sun->AddComponent<engine::Light>();
}

void MainSceneBuilder::BuildShop(const layout::Shop& shop) {
    GameObject* shopObject =
        PlacedNode(names::ShopName(shop.shopType), nullptr, shop.plot.position, shop.plot.yaw);
    AddPlot(shopObject, shop.plot);
    GameObject* mode = Node(names::kMode, shopObject, {});
    mode->transform->SetPosition({});
    mode->transform->SetRotation({});
    BuildShopContent(mode, shop);
    for (size_t i = 0; i < shop.spawnPoints.size(); ++i)
        PlacedNode(names::SpawnName(static_cast<int>(i)), shopObject, shop.spawnPoints[i]);
    for (const layout::Area& area : shop.areas) BuildArea(shopObject, shop, area);
}

void MainSceneBuilder::BuildShopContent(GameObject* mode, const layout::Shop& shop) {
    PlacedNode("Till", mode, shop.till);

    const layout::MoneyTable& t = shop.moneyTable;
    GameObject* table = PlacedNode("MoneyTable", mode, t.position, t.yaw);
    ModelFactory::Attach(scene_, *table, layout_, t.model, "Model");
    AddSolid(table, t.collider);
    Node("Money", table, t.money);
    GameObject* slots = Node("Slots", table, {});
    for (size_t i = 0; i < t.slots.size(); ++i)
        Node(names::SlotName(static_cast<int>(i)), slots, t.slots[i]);
    Node("Temporary", table, t.temporary);

    const layout::ServiceDesk& d = shop.serviceDesk;
    GameObject* desk = PlacedNode("ServiceDesk", mode, d.position, d.yaw);
    ModelFactory::Attach(scene_, *desk, layout_, d.model, "Model");
    AddSolid(desk, d.collider);
    AddTrigger(desk, d.trigger);

    for (const layout::Station& s : shop.stations) {
        GameObject* station = PlacedNode(names::StationName(s.commodity), mode, s.position, s.yaw);
        ModelFactory::Attach(scene_, *station, layout_, s.model, "Model");
        AddSolid(station, s.collider);
        AddTrigger(station, s.trigger);
        Node(names::kMode, station, s.display);
        GameObject* canvas = Node(names::kCanvas, station, s.ring);
        canvas->layer = layout_.layers.worldUi;
        Node("Progress", canvas, {});
        Node("PickPoint", station, s.pickPoint);
    }

    for (size_t i = 0; i < shop.waitingSpots.size(); ++i) {
        PlacedNode(names::WaitingSpotName(static_cast<int>(i)), mode,
                   shop.waitingSpots[i].position);
        if (shop.waitingSpots[i].seat)
            PlacedNode(names::SeatName(static_cast<int>(i)), mode, *shop.waitingSpots[i].seat);
    }
    for (size_t i = 0; i < shop.hangOutSpots.size(); ++i)
        PlacedNode(names::HangOutName(static_cast<int>(i)), mode, shop.hangOutSpots[i]);
    for (const layout::WaiterSlot& w : shop.waiters) {
        GameObject* waiter = PlacedNode(names::WaiterName(w.id), mode, w.home, w.yaw);
        waiter->layer = layout_.layers.waiters;
        ModelFactory::Attach(scene_, *waiter, layout_, shop.waiterModel, names::kMode, true);
        Node("Content", waiter, layout_.waiterRig.content);
        GameObject* tray =
            ModelFactory::Attach(scene_, *waiter, layout_, layout_.waiterRig.trayModel, "tray");
        if (!tray) tray = Node("tray", waiter, {});
        tray->transform->SetLocalPosition(layout_.waiterRig.trayOffset);
        waiter->SetActive(false);  // shown once hired
    }
    BuildDecor(mode, shop.decor);
}

void MainSceneBuilder::BuildArea(GameObject* shopObject, const layout::Shop& shop,
                                 const layout::Area& area) {
    GameObject* areaObject =
        PlacedNode(names::AreaName(area.id), shopObject, area.plot.position, area.plot.yaw);
    AddPlot(areaObject, area.plot);
    GameObject* mode = Node(names::kMode, areaObject, {});
    mode->transform->SetPosition({});
    mode->transform->SetRotation({});
    const layout::Rect& b = area.bounds;
    Vector3 centre{(b.minX + b.maxX) / 2, 0, (b.minZ + b.maxZ) / 2};
    GameObject* floor = PlacedNode("Floor", mode, centre);
    floor->AddComponent<engine::MeshRenderer>()->AddPart(
        engine::Primitive::Box(), ModelFactory::ToColor(area.floorColour), {0, 0.005f, 0},
        {b.Width(), 0.02f, b.Depth()});
    BuildDecor(mode, area.decor);
    for (const layout::Counter& counter : area.counters) BuildCounter(areaObject, shop, counter);
}

void MainSceneBuilder::BuildCounter(GameObject* areaObject, const layout::Shop& shop,
                                    const layout::Counter& counter) {
    GameObject* counterObject = PlacedNode(names::CounterName(counter.id), areaObject,
                                           counter.plot.position, counter.plot.yaw);
    // Child 0 is "Mode", whose child 0 is the bed or pot.
    GameObject* mode = Node(names::kMode, counterObject, {});
    GameObject* bed = Node(names::CounterTag(shop.shopType), mode, {});
    bed->tag = names::CounterTag(shop.shopType);
    const layout::Model* model = layout::FindModel(layout_, shop.counterModel);
    Node("Seat", bed, counter.seat);
    Node("Stand", bed, counter.stand);
    Node("Exit", bed, counter.exit);
    if (model) ModelFactory::AddParts(*bed, model->parts, false);
    AddSolid(bed, Footprint(model));
    AddPlot(counterObject, counter.plot);
}

void MainSceneBuilder::BuildDecor(GameObject* parent, const std::vector<layout::Decor>& decor) {
    for (size_t i = 0; i < decor.size(); ++i) {
        const layout::Decor& d = decor[i];
        GameObject* object =
            PlacedNode(names::DecorName(static_cast<int>(i)), parent, d.position, d.yaw);
        if (const layout::Model* model = layout::FindModel(layout_, d.model))
            ModelFactory::AddParts(*object, model->parts, false);
        if (d.collider) AddSolid(object, *d.collider);
    }
}

void MainSceneBuilder::BuildBlindBoxes() {
    for (size_t i = 0; i < layout_.blindBoxes.size(); ++i) {
        const layout::BlindBox& b = layout_.blindBoxes[i];
        GameObject* box = PlacedNode("BlindBox" + std::to_string(i), nullptr, b.position, b.yaw);
        AddSolid(box, b.collider);
        AddTrigger(box, b.trigger);
        GameObject* mode = Node(names::kMode, box, {});
        if (!ModelFactory::Attach(scene_, *mode, layout_, b.model, "Box", true))
            Node("Box", mode, {});
        GameObject* canvas = Node(names::kCanvas, box, {0, 2.5f, 0});
        canvas->layer = layout_.layers.worldUi;
    }
}

void MainSceneBuilder::BuildTemplates() {
    const layout::Layout* layout = &layout_;
    for (const layout::CustomerTemplate& data : layout_.customerTemplates) {
        const layout::CustomerTemplate* t = &data;
        templates_[data.name] = engine::Template(data.name, [layout, t](GameObject& root) {
            engine::Scene& scene = *root.GetScene();
            const layout::CustomerRig& rig = layout->customerRig;
            root.tag = "Customer";
            root.layer = layout->layers.customers;
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->bodyType = engine::BodyType::Kinematic;
            root.AddComponent<Collider>()->shape =
                engine::CapsuleShape{.radius = rig.colliderRadius,
                                     .height = rig.colliderHeight,
                                     .center = {0, rig.colliderHeight / 2, 0}};
            root.GetComponent<Collider>()->isTrigger = true;
            auto* agent = root.AddComponent<engine::NavMeshAgent>();
            agent->angularSpeed = rig.agent.angularSpeed;
            agent->stoppingDistance = rig.agent.stoppingDistance;
            auto node = [&scene](const std::string& name, GameObject* parent, const Vector3& p) {
                GameObject* n = scene.CreateObject(name, parent->transform);
                n->layer = parent->layer;
                n->transform->SetLocalPosition(p);
                return n;
            };
            GameObject* mode = node(names::kMode, &root, {});
            GameObject* mesh = node("Mesh", mode, {});
            ModelFactory::AddParts(*mesh, t->parts, true);
            node("Target", &root, t->target);
            GameObject* canvas = node(names::kCanvas, &root, t->canvas);
            node("Progress", canvas, {});
            canvas->SetActive(false);
            GameObject* need = node("Need", &root, t->need);
            GameObject* bubble = node("Bubble", need, {});
            node("Icon", bubble, {});
            need->SetActive(false);
            GameObject* effects = node("Effects", &root, t->effectAnchor);
            for (size_t i = 0; i < rig.effects.size(); ++i) {
                GameObject* effect = ModelFactory::Attach(scene, *effects, *layout, rig.effects[i],
                                                          "Effect" + std::to_string(i));
                if (!effect) effect = node("Effect" + std::to_string(i), effects, {});
                effect->SetActive(false);
            }
            WorldUi::DressCustomer(root);  // the pick-up ring and the need bubble
            SubsystemWiring::DecorateCustomer(root, *t);
        });
    }
    const layout::GameManagerData& gm = layout_.gameManager;
    for (size_t i = 0; i < gm.commodityModels.size(); ++i) {
        const std::string& name = gm.commodityModels[i];
        int needIndex = static_cast<int>(i);
        templates_[name] = engine::Template(name, [layout, name, needIndex](GameObject& root) {
            if (const layout::Model* model = layout::FindModel(*layout, name))
                ModelFactory::AddParts(root, model->parts, false);
            SubsystemWiring::DecorateCommodity(root, needIndex);
        });
    }
    std::string coin = gm.coinModel;
    templates_[coin] = engine::Template(coin, [layout, coin](GameObject& root) {
        if (const layout::Model* model = layout::FindModel(*layout, coin))
            ModelFactory::AddParts(root, model->parts, false);
        SubsystemWiring::DecorateCoin(root);
    });
    std::string streamer = gm.streamerModel;
    templates_[streamer] = engine::Template(streamer, [layout, streamer](GameObject& root) {
        if (const layout::Model* model = layout::FindModel(*layout, streamer))
            ModelFactory::AddParts(root, model->parts, false);
    });
}

void MainSceneBuilder::BuildManagers() {
    GameObject* managers = Node("Managers", nullptr, {});
    Save* save = managers->AddComponent<Save>();
    const layout::SaveDefaults& s = layout_.save;
    save->shop = s.shop;
    save->shopPrice.assign(s.shopPrice.begin(), s.shopPrice.end());
    save->areaOne.assign(s.areaOne.begin(), s.areaOne.end());
    save->areaTwo.assign(s.areaTwo.begin(), s.areaTwo.end());
    save->counterOne.assign(s.counterOne.begin(), s.counterOne.end());
    save->counterTwo.assign(s.counterTwo.begin(), s.counterTwo.end());
    save->waiterOne = s.waiterOne;
    save->waiterTwo = s.waiterTwo;
    managers->AddComponent<GameManager>();
    Node("Content", nullptr, {});  // the world parent of commodities in flight
    Node("HUD", nullptr, {})->AddComponent<UIManager>();
    Node("Audio", nullptr, {})->AddComponent<AudioManager>();
}

void MainSceneBuilder::FillGameManager() {
    GameManager* gm = scene_.Find("Managers")->GetComponent<GameManager>();
    const layout::GameManagerData& data = layout_.gameManager;
    auto templ = [this](const std::string& name) -> const engine::Template* {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    };
    auto at = [this](const std::string& path) -> engine::Transform* {
        GameObject* o = scene_.Find(path);
        return o ? o->transform : nullptr;
    };
    for (const std::string& name : data.commodityModels)
        gm->commodityPrefabs.push_back(templ(name));
    gm->content = at("Content");
    gm->moneyPrefab = templ(data.coinModel);
    gm->commodityHeight.assign(data.commodityHeight.begin(), data.commodityHeight.end());
    gm->customerHeight = data.customerHeight;
    for (const layout::Icon& icon : data.commodityIcons) gm->commodityIcons.push_back(icon.shape);
    for (const std::string& name : data.animals) gm->animal.push_back(templ(name));
    for (const layout::FaceMaterial& m : data.faceMaterials)
        gm->_Materials.push_back(ModelFactory::ToColor(m.colour));
    for (const layout::FaceMaterial& m : data.servedFaceMaterials)
        gm->_materials.push_back(ModelFactory::ToColor(m.colour));
    gm->streamer = templ(data.streamerModel);

    gm->till.assign(layout::kShopCount, nullptr);
    gm->moneyContent.assign(layout::kShopCount, nullptr);
    gm->contentMoney.assign(layout::kShopCount, nullptr);
    gm->commodityPos.assign(layout::kNeedCount, nullptr);
    for (const layout::Shop& shop : layout_.shops) {
        if (shop.id < 0 || shop.id >= layout::kShopCount) continue;
        std::string mode = names::ShopName(shop.shopType) + "/" + names::kMode + "/";
        gm->till[shop.id] = at(mode + "Till");
        gm->moneyContent[shop.id] = at(mode + "MoneyTable/Money");
        gm->contentMoney[shop.id] = at(mode + "MoneyTable/Slots");
        auto& spawns = shop.id == 0 ? gm->posOne : gm->posTwo;
        for (size_t i = 0; i < shop.spawnPoints.size(); ++i)
            spawns.push_back(
                at(names::ShopName(shop.shopType) + "/" + names::SpawnName(static_cast<int>(i))));
        auto& seats = shop.id == 0 ? gm->customerSitPosOne : gm->customerSitPosTwo;
        for (size_t i = 0; i < shop.waitingSpots.size(); ++i)
            if (shop.waitingSpots[i].seat)
                seats.push_back(at(mode + names::SeatName(static_cast<int>(i))));
        for (const layout::Station& s : shop.stations) {
            int need = static_cast<int>(s.commodity) - 1;
            if (need >= 0 && need < layout::kNeedCount)
                gm->commodityPos[need] = at(mode + names::StationName(s.commodity) + "/PickPoint");
        }
    }
}
