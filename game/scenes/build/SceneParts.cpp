/*
 * Creates scene objects and gives them box colliders, as the shared base of the scene builder.
 * Node and PlacedNode set a new object's layer and pose, AddSolid and AddTrigger give it volumes,
 * and AddPlot combines them into a plot. Solids that block navigation also leave a box in
 * `navigation`, so an object must stand in its final pose before AddSolid runs on it.
 */
#include "game/scenes/build/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/scenes/LayoutNames.h"

using engine::BoxShape;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

GameObject* SceneParts::Node(const std::string& name, GameObject* parent, const Vector3& localPos,
                             float yaw) {
    GameObject* node = scene.CreateObject(name, parent ? parent->transform : nullptr);
    // The layer is copied once, so a later change on the parent does not reach nodes already made.
    if (parent) node->layer = parent->layer;
    node->transform->SetLocalPosition(localPos);
    node->transform->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    return node;
}

GameObject* SceneParts::PlacedNode(const std::string& name, GameObject* parent,
                                   const Vector3& worldPos, float yaw) {
    GameObject* node = scene.CreateObject(name, parent ? parent->transform : nullptr);
    if (parent) node->layer = parent->layer;
    // Set in world space after parenting, so the result does not depend on the parent's own pose.
    node->transform->SetPosition(worldPos);
    node->transform->SetRotation(Quaternion::Euler(0, yaw, 0));
    return node;
}

void SceneParts::AddSolid(GameObject* object, const layout::Volume& volume, bool blocksNavigation) {
    auto* collider = object->AddComponent<Collider>();
    collider->shape = BoxShape{.size = volume.size, .center = volume.center};
    if (!blocksNavigation) return;
    // The navigation box is a snapshot: a world centre, the volume's own x and z size, and the
    // yaw.
    Vector3 centre = object->transform->TransformPoint(volume.center);
    navigation.boxes.push_back(
        {centre, volume.size.x, volume.size.z, object->transform->EulerAngles().y});
}

void SceneParts::AddTrigger(GameObject* object, const layout::Volume& volume) {
    auto* collider = object->AddComponent<Collider>();
    collider->shape = BoxShape{.size = volume.size, .center = volume.center};
    collider->isTrigger = true;
}

void SceneParts::AddPlot(GameObject* plot, const layout::Plot& data) {
    AddTrigger(plot, data.trigger);
    GameObject* canvas = Node(layout::names::kCanvas, plot, {0, 0.05f, 0});
    // Changed before the children are made, so that "Progress", "Gold" and "Text" inherit this
    // layer.
    canvas->layer = layout.layers.worldUi;
    Node("Progress", canvas, {});
    Node("Text", Node("Gold", canvas, {}), {});
    // The blocking collider keeps the keeper out until the plot is bought; navigation ignores
    // it, since the mesh is never rebuilt when plots unlock.
    if (data.collider) AddSolid(Node("Blocker", plot, {}), *data.collider, false);
}
