/*
 * Turns the layout into scene objects and, alongside them, into a flat list of floors, boxes and
 * circles for the navigation mesh. The build methods share parts_: early stages add renderers and
 * navigation shapes to it, and the navigation stage reads them back once the shops stand. Solid
 * things are drawn, given a collider and entered for navigation from the same numbers, so a change
 * to one of the three must reach the others. The last two stages pass the finished objects to
 * SubsystemWiring.
 */
#include "game/scenes/build/MainSceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEvents.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"
#include "game/scenes/build/FloorCover.h"
#include "game/scenes/build/ModelFactory.h"
#include "game/scenes/build/SceneDataBuilder.h"
#include "game/scenes/build/ShopBuilder.h"
#include "game/scenes/build/TemplateFactory.h"

using engine::BoxShape;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace names = layout::names;

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

// Only makes the list; no work is done until a stage's function is called. The functions hold
// this, and the shop stages also hold a reference into the layout's shop list, so that list must
// stay unchanged until they have run.
std::vector<MainSceneBuilder::Stage> MainSceneBuilder::Stages() {
    std::vector<Stage> stages;
    stages.push_back({"managers", [this] {
                          engine::PhysicsScene::Install(parts_.scene);
                          GameEvents::Install(parts_.scene);
                          engine::NavigationWorld::Install(parts_.scene);
                          SceneDataBuilder(parts_, templates_).BuildManagers();
                          // Templates are made this early because FillGameManager later looks them
                          // up by name.
                          TemplateFactory::Build(parts_.layout, templates_);
                      }});
    stages.push_back({"world", [this] {
                          BuildWorld();
                          BuildDoors();
                          BuildKeeper();
                          // Comes after BuildKeeper because the camera finds the keeper by name to
                          // follow it.
                          BuildCamera();
                      }});
    for (const layout::Shop& shop : parts_.layout.shops)
        stages.push_back({"shop " + layout::names::ShopName(shop.shopType),
                          [this, &shop] { ShopBuilder(parts_).Build(shop); }});
    stages.push_back({"navigation", [this] {
                          CoverWorldFloors();
                          BuildBlindBoxes();
                          // Has to wait for the shop stages, since it looks up tills, seats,
                          // stations and waiters by path.
                          SceneDataBuilder(parts_, templates_).FillGameManager();
                          // Runs last in this stage, when the world and the shops have put their
                          // shapes into parts_.navigation.
                          parts_.scene.Service<engine::NavigationWorld>()->BuildMesh(
                              parts_.navigation);
                      }});
    stages.push_back({"wiring", [this] {
                          MainSceneContext context{parts_.scene, parts_.layout, templates_};
                          SubsystemWiring::WirePlayer(context);
                          SubsystemWiring::WireCustomers(context);
                          SubsystemWiring::WireExpansion(context);
                          SubsystemWiring::WireEngagement(context);
                      }});
    stages.push_back({"hud", [this] {
                          MainSceneContext context{parts_.scene, parts_.layout, templates_};
                          SubsystemWiring::WirePresentation(context);
                          SubsystemWiring::WireStaff(context);
                      }});
    return stages;
}

void MainSceneBuilder::Build() {
    for (Stage& stage : Stages()) stage.build();
}

void MainSceneBuilder::CoverWorldFloors() {
    // A tile wholly under the areas' floors (which lie above it) only costs the renderer
    // pixels that fail the depth test once every area over it is bought.
    std::vector<layout::Rect> areas;
    // Copied in the order of areaFloors, so an index returned by FloorCover also picks the
    // matching renderer.
    for (const SceneParts::DrawnFloor& a : parts_.areaFloors) areas.push_back(a.rect);
    for (const SceneParts::DrawnFloor& tile : parts_.worldFloors)
        for (size_t i : FloorCover(tile.rect, areas))
            tile.renderer->AddCover(*parts_.areaFloors[i].renderer);
}

void MainSceneBuilder::BuildWorld() {
    GameObject* world = parts_.Node(names::kWorld, nullptr, {});
    GameObject* floors = parts_.Node("Floor", world, {});
    for (const layout::Floor& f : parts_.layout.world.floors) {
        // A rect from x -2 to 6 gives centre 2 and width 8.
        Vector3 centre{(f.rect.minX + f.rect.maxX) / 2, 0, (f.rect.minZ + f.rect.maxZ) / 2};
        GameObject* tile = parts_.PlacedNode(f.name, floors, centre);
        auto* renderer = tile->AddComponent<engine::MeshRenderer>();
        // The box is 0.1 thick and lowered by half of that, which puts its top face exactly at
        // height 0, where the keeper and the furniture stand.
        renderer->AddPart(engine::Primitive::Box(), ModelFactory::ToColor(f.colour), {0, -0.05f, 0},
                          {f.rect.Width(), 0.1f, f.rect.Depth()});
        // The renderer is remembered so that CoverWorldFloors can give it its covers later.
        parts_.worldFloors.push_back({f.rect, renderer});
        parts_.navigation.floors.push_back({centre, f.rect.Width(), f.rect.Depth()});
    }
    GameObject* walls = parts_.Node("Walls", world, {});
    for (const layout::Wall& w : parts_.layout.world.walls) BuildWall(walls, w);
    GameObject* obstacles = parts_.Node("Obstacles", world, {});
    for (const layout::Obstacle& o : parts_.layout.world.obstacles) {
        GameObject* object = parts_.PlacedNode(o.name, obstacles, o.center, o.yaw);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto* collider = object->AddComponent<Collider>();
        engine::Color colour = ModelFactory::ToColor(o.colour);
        if (o.shape == layout::ObstacleShape::Box) {
            // The layout gives the point on the ground, while the box is drawn around its middle,
            // so it is raised by half its height: a box 2 high is shifted by 1 and spans 0 to 2.
            // The collider takes the same shift.
            renderer->AddPart(engine::Primitive::Box(), colour, {0, o.size.y / 2, 0}, o.size);
            collider->shape = BoxShape{.size = o.size, .center = {0, o.size.y / 2, 0}};
            parts_.navigation.boxes.push_back({o.center, o.size.x, o.size.z, o.yaw});
        } else {
            // The cylinder is scaled by its diameter: a radius of 0.5 gives a width of 1.
            renderer->AddPart(engine::Primitive::Cylinder(), colour, {0, o.size.y / 2, 0},
                              {o.radius * 2, o.size.y, o.radius * 2});
            // Round obstacles collide as a sphere centred at ground level, so the drawn height
            // plays no part in collision; the navigation circle uses the same radius.
            collider->shape = engine::SphereShape{.radius = o.radius, .center = {}};
            parts_.navigation.circles.push_back({o.center, o.radius});
        }
    }
}

// Splits the line between the wall's ends into the stretches left solid by its doors, and makes
// each stretch an object of its own with a renderer, a collider and a navigation box.
void MainSceneBuilder::BuildWall(GameObject* walls, const layout::Wall& wall) {
    Vector3 along = wall.to - wall.from;
    float length = along.Magnitude();
    // A wall of almost no length has no usable direction, and the division below would fail on
    // zero.
    if (length < 1e-4f) return;
    Vector3 dir = along / length;
    // Cut the wall at its door openings: [start, end] stretches along it that stay solid.
    std::vector<std::pair<float, float>> gaps;
    // Openings refer to doors by name; a name that matches no door cuts nothing.
    for (const std::string& opening : wall.openings)
        for (const layout::Door& door : parts_.layout.world.doors)
            if (door.name == opening) {
                // Projects the door onto the wall, so t is its distance from wall.from even if it
                // stands slightly off the line. A door at 4 with width 2 opens the stretch 3 to 5.
                float t = Vector3::Dot(door.position - wall.from, dir);
                gaps.push_back({t - door.width / 2, t + door.width / 2});
            }
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::pair<float, float>> pieces;
    float start = 0;
    // Sweeps from the wall's start, with start marking where the last gap ended; this relies on
    // the sort above. For length 10 and gaps 2..4 and 3..6 the pieces are 0..2 and 6..10. Taking
    // the maximum keeps a short gap inside a longer one from moving start backwards.
    for (auto [a, b] : gaps) {
        if (a > start) pieces.push_back({start, a});
        start = std::max(start, b);
    }
    if (start < length) pieces.push_back({start, length});

    // A wall along +z gets yaw 0 and one along +x gets 90.
    float yaw = std::atan2(dir.x, dir.z) * 180.f / kPi;  // the wall's local z runs along it
    engine::Color colour = ModelFactory::ToColor(wall.colour);
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto [a, b] = pieces[i];
        // Skips slivers that a door close to a wall end or to another door can leave.
        if (b - a < 1e-3f) continue;
        Vector3 centre = wall.from + dir * ((a + b) / 2);
        // An uncut wall keeps its layout name; the pieces of a cut one are numbered, as in "_0"
        // and "_1".
        std::string name = pieces.size() == 1 ? wall.name : wall.name + "_" + std::to_string(i);
        GameObject* piece = parts_.PlacedNode(name, walls, centre, yaw);
        // Thickness lies on local x and length on local z, to fit the yaw worked out above.
        Vector3 size{wall.thickness, wall.height, b - a};
        piece->AddComponent<engine::MeshRenderer>()->AddPart(engine::Primitive::Box(), colour,
                                                             {0, wall.height / 2, 0}, size);
        auto* collider = piece->AddComponent<Collider>();
        collider->shape = BoxShape{.size = size, .center = {0, wall.height / 2, 0}};
        parts_.navigation.boxes.push_back({centre, size.x, size.z, yaw});
    }
}

void MainSceneBuilder::BuildDoors() {
    for (const layout::Door& door : parts_.layout.world.doors) {
        // Doors get no parent, so WireDoor can find them later by their bare name.
        GameObject* object = parts_.PlacedNode(door.name, nullptr, door.position, door.yaw);
        parts_.AddTrigger(object, door.trigger);
        bool alongX = door.kind == layout::DoorKind::Door;
        engine::Color colour = ModelFactory::ToColor(door.leafColour);
        // The leaves start in their closed places, which are offsets from the door's own origin.
        float closed[2] = {door.value3, door.value4};
        const char* leaves[2] = {"Left", "Right"};
        for (int i = 0; i < 2; ++i) {
            // A Door has its leaves side by side on local x, the other kind on local z: closed
            // values -0.5 and 0.5 give x offsets for the first and z offsets for the second.
            Vector3 local = alongX ? Vector3{closed[i], 0, 0} : Vector3{0, 0, closed[i]};
            GameObject* leaf = parts_.Node(leaves[i], object, local);
            leaf->AddComponent<engine::MeshRenderer>()->AddPart(
                engine::Primitive::Box(), colour, {0, door.leafSize.y / 2, 0}, door.leafSize);
        }
    }
}

void MainSceneBuilder::BuildKeeper() {
    const layout::Keeper& k = parts_.layout.keeper;
    GameObject* keeper = parts_.PlacedNode(names::kKeeper, nullptr, k.position, k.yaw);
    keeper->tag = "Player";
    keeper->layer = parts_.layout.layers.keeper;
    keeper->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Dynamic;
    // The capsule's centre is raised by half its height so that the keeper's origin is at the
    // feet, not the waist.
    keeper->AddComponent<Collider>()->shape = engine::CapsuleShape{
        .radius = k.bodyRadius, .height = k.bodyHeight, .center = {0, k.bodyHeight / 2, 0}};
    GameObject* mode =
        ModelFactory::Attach(parts_.scene, *keeper, parts_.layout, k.model, names::kMode, true);
    // When the layout lacks the model, an empty node takes its name, so lookups by path still
    // succeed. The tray below is handled the same way.
    if (!mode) mode = parts_.Node(names::kMode, keeper, {});
    parts_.Node("Content", keeper, k.content);
    GameObject* tray =
        ModelFactory::Attach(parts_.scene, *keeper, parts_.layout, k.trayModel, "tray");
    if (!tray) tray = parts_.Node("tray", keeper, {});
    tray->transform->SetLocalPosition(k.trayOffset);
    tray->SetActive(false);  // shown while the keeper carries commodities
    parts_.Node("MoneyPoint", keeper, k.moneyPoint);
    GameObject* label = parts_.Node("MoneyText", keeper, k.moneyText);
    label->layer = parts_.layout.layers.worldUi;
    // Starts hidden, like the tray.
    label->SetActive(false);
}

void MainSceneBuilder::BuildCamera() {
    const layout::FollowCamera& c = parts_.layout.camera;
    GameObject* eye = parts_.Node("Main Camera", nullptr, {});
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = c.fovY;
    camera->nearClip = c.nearPlane;
    camera->farClip = c.farPlane;
    eye->AddComponent<engine::CameraBrain>();

    GameObject* rig = parts_.Node("FollowCamera", nullptr, {});
    auto* follow = rig->AddComponent<engine::FollowRig>();
    float pitch = c.pitch * kPi / 180.f;
    // Places the camera above and behind the keeper: pitch 30 and distance 10 give 5 up and about
    // 8.66 back. Adding lookAtOffset moves the eye along with the point it looks at, so the pitch
    // stays as the layout gives it.
    follow->followOffset =
        Vector3{0, std::sin(pitch), -std::cos(pitch)} * c.distance + c.lookAtOffset;
    follow->lookAtOffset = c.lookAtOffset;
    // Damping is the inverse of sharpness, so 4 becomes 0.25. Zero or less means no damping and
    // avoids a division by zero.
    follow->damping = c.followSharpness > 0 ? 1.f / c.followSharpness : 0.f;
    if (GameObject* keeper = parts_.scene.Find(names::kKeeper)) {
        follow->SetFollow(keeper->transform);
        follow->SetLookAt(keeper->transform);
    }

    GameObject* sun = parts_.Node("Directional Light", nullptr, {});
    sun->transform->SetRotation(Quaternion::Euler(50, 30, 0));
    sun->AddComponent<engine::Light>();
}

void MainSceneBuilder::BuildBlindBoxes() {
    for (size_t i = 0; i < parts_.layout.blindBoxes.size(); ++i) {
        const layout::BlindBox& b = parts_.layout.blindBoxes[i];
        // Boxes are named by their place in the layout list, starting at "BlindBox0".
        GameObject* box =
            parts_.PlacedNode("BlindBox" + std::to_string(i), nullptr, b.position, b.yaw);
        parts_.AddSolid(box, b.collider);
        parts_.AddTrigger(box, b.trigger);
        GameObject* mode = parts_.Node(names::kMode, box, {});
        // The model hangs one level below the box, under its own node, and an empty "Box" replaces
        // it when the layout has no such model.
        if (!ModelFactory::Attach(parts_.scene, *mode, parts_.layout, b.model, "Box", true))
            parts_.Node("Box", mode, {});
        GameObject* canvas = parts_.Node(names::kCanvas, box, {0, 2.5f, 0});
        canvas->layer = parts_.layout.layers.worldUi;
    }
}
