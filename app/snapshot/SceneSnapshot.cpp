/*
 * Reports the scene's name, adding progress to three decimals if a Load exists; of several, the
 * last one found counts.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/Scene.h"
#include "game/presentation/Load.h"

using nlohmann::json;

json SnapshotMembers::SceneState(engine::Scene& scene) {
    json out = {{"name", scene.Name()}};
    for (Load* load : scene.FindObjectsOfType<Load>(true))
        out["progress"] = std::round(load->Progress() * 1000.f) / 1000.0;
    return out;
}
