/*
 * Moves the keeper to an object or to a point on the floor, shifting it to free space nearby when
 * the target is blocked. The public entry points only work out a position. Warp then makes the
 * move, taking its spot from NearestFreeSpot, which tests candidates with IsFree. When a call
 * fails, the keeper has not been moved and `error` holds the reason.
 */
#include <cmath>

#include "app/actions/DriverActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenes/LayoutNames.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kKeeperClearance = 0.5f;  // about the keeper's body radius
constexpr float kSearchStep = 0.1f;
constexpr float kSearchReach = 12.f;

bool IsFree(engine::Scene& scene, const GameObject* keeper, const Vector3& p) {
    engine::PhysicsScene* physics = engine::PhysicsScene::Of(&scene);
    // Without a physics scene nothing can block, so every point is free.
    if (!physics) return true;
    for (GameObject* hit :
         physics->OverlapSphere(p, kKeeperClearance, engine::QueryFilter::Solids()))
        if (hit != keeper && !hit->transform->IsChildOf(keeper->transform)) return false;
    return true;
}

// The free floor point nearest `target`, searched on rings around it.
Vector3 NearestFreeSpot(engine::Scene& scene, const GameObject* keeper, const Vector3& target) {
    if (IsFree(scene, keeper, target)) return target;
    for (float r = kSearchStep; r <= kSearchReach; r += kSearchStep) {
        // Keeps the points on a ring about kSearchStep apart: r = 1 gives 62 of them, while r =
        // 0.1 would give 6 and is raised to the minimum of 8.
        int steps = std::max(8, static_cast<int>(2 * 3.14159265f * r / kSearchStep));
        for (int i = 0; i < steps; ++i) {
            float a = 2 * 3.14159265f * i / steps;
            Vector3 p{target.x + r * std::sin(a), 0, target.z + r * std::cos(a)};
            if (IsFree(scene, keeper, p)) return p;
        }
    }
    // With no free point within kSearchReach, the caller still gets a position: the blocked target
    // itself.
    return target;
}

bool Warp(engine::Scene& scene, Vector3 target, std::string& error) {
    GameObject* keeper = scene.Find(layout::names::kKeeper);
    if (!keeper) {
        error = "the scene has no keeper";
        return false;
    }
    target.y = 0;
    Vector3 spot = NearestFreeSpot(scene, keeper, target);
    // The search runs at y = 0, so the keeper's own height is put back and the warp changes only x
    // and z.
    spot.y = keeper->transform->Position().y;
    keeper->transform->SetPosition(spot);
    if (auto* body = keeper->GetComponent<engine::Rigidbody>()) {
        // Speed from before the warp would otherwise carry the keeper away from its new spot.
        body->SetVelocity({});
        body->SyncToTransform();
    }
    return true;
}

}  // namespace

bool DriverActions::WarpToObject(engine::Scene& scene, const std::string& name,
                                 std::string& error) {
    GameObject* target = nullptr;
    // A slash marks a path, which is looked up directly; a bare name is refused when several
    // objects share it.
    if (name.find('/') != std::string::npos) {
        target = scene.Find(name);
    } else {
        auto named = scene.FindAllNamed(name);
        if (named.size() > 1) {
            error = std::to_string(named.size()) + " objects are named \"" + name +
                    "\"; give its path, e.g. \"" + named.front()->transform->Path() + "\"";
            return false;
        }
        if (!named.empty()) target = named.front();
    }
    if (!target) {
        error = "no object named \"" + name + "\"";
        return false;
    }
    return Warp(scene, target->transform->Position(), error);
}

bool DriverActions::WarpToPoint(engine::Scene& scene, float x, float z, std::string& error) {
    return Warp(scene, {x, 0, z}, error);
}
