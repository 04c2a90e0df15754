/*
 * Builds a walkable mesh from the solids enabled in the scene at that moment and answers whether
 * the keeper's body can reach a place on it. Build comes first, since it sets the mesh and the
 * body radius that the path and standing checks read. Footprint serves both sides: it turns box
 * solids into obstacles and a trigger into the target of a walk.
 */
#include "game/expansion/KeeperReach.h"

#include <cmath>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using engine::NavMeshGeometry;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// Moving bodies (the keeper, the customers) are not furniture.
bool StandsStill(const engine::Collider& c) {
    // A trigger can be walked through, and a disabled collider, such as the blocker of an unlocked
    // plot, stops nobody.
    return !c.isTrigger && c.IsActiveAndEnabled() &&
           !c.gameObject->GetComponent<engine::Rigidbody>();
}

}  // namespace

bool KeeperReach::Build(const engine::Scene& scene,
                        const std::vector<NavMeshGeometry::Box>& extra) {
    const engine::NavigationWorld* world = engine::NavigationWorld::Of(&scene);
    if (!world) {
        engine::Log::Error("keeper reach: the scene has no navigation");
        return false;
    }
    NavMeshGeometry geometry;
    geometry.floorY = world->Geometry().floorY;
    geometry.floors = world->Geometry().floors;
    for (engine::Collider* c : scene.FindObjectsOfType<engine::Collider>()) {
        // The radius is used only after the loop, so the keeper may turn up anywhere in the list.
        // Without a capsule tagged "Player" the earlier value stays, 0.45 at first.
        if (c->gameObject->tag == "Player")
            if (const auto* capsule = std::get_if<engine::CapsuleShape>(&c->shape))
                bodyRadius_ = capsule->radius;
        if (!StandsStill(*c)) continue;
        if (std::holds_alternative<engine::BoxShape>(c->shape)) {
            geometry.boxes.push_back(Footprint(*c));
        } else if (const auto* sphere = std::get_if<engine::SphereShape>(&c->shape)) {
            geometry.circles.push_back(
                {c->transform->TransformPoint(sphere->center), sphere->radius});
        }
    }
    geometry.boxes.insert(geometry.boxes.end(), extra.begin(), extra.end());
    engine::NavMeshSettings settings;
    // A body radius of 0.45 gives a clearance of 0.55.
    settings.agentRadius = bodyRadius_ + kMargin;
    return mesh_.Build(geometry, settings);
}

std::vector<Vector3> KeeperReach::Path(const Vector3& from, const Vector3& to) const {
    return mesh_.FindPath(from, to);
}

bool KeeperReach::CanStandIn(const Vector3& from, const engine::Collider& trigger) const {
    std::vector<Vector3> path = Path(from, Footprint(trigger).center);
    // A little less than the body's reach, so the overlap is certain.
    return !path.empty() && Inside(trigger, path.back(), bodyRadius_ - 0.05f);
}

NavMeshGeometry::Box KeeperReach::Footprint(const engine::Collider& collider) {
    const auto* shape = std::get_if<engine::BoxShape>(&collider.shape);
    if (!shape) return {};
    const engine::Transform* t = collider.transform;
    return {t->TransformPoint(shape->center), shape->size.x, shape->size.z,
            t->EulerAngles().y + shape->yawDegrees};
}

bool KeeperReach::Inside(const engine::Collider& collider, const Vector3& p, float margin) {
    NavMeshGeometry::Box box = Footprint(collider);
    // Into the box's own frame: turned back by its yaw about +y.
    float a = -box.yawDegrees * kPi / 180.f;
    float dx = p.x - box.center.x, dz = p.z - box.center.z;
    // For a box of 4 by 2 turned by 90 degrees, a point at dx 0, dz 1.8 gets lx -1.8, lz 0 and is
    // inside, while dx 1.8, dz 0 gets lz 1.8 and is outside at margin 0.
    float lx = dx * std::cos(a) + dz * std::sin(a);
    float lz = -dx * std::sin(a) + dz * std::cos(a);
    return std::abs(lx) <= box.sizeX / 2 + margin && std::abs(lz) <= box.sizeZ / 2 + margin;
}
