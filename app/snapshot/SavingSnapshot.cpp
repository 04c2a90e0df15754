#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/Scene.h"
#include "game/core/SaveWriter.h"
#include "game/presentation/SaveNotice.h"

using nlohmann::json;

// Whether the save store lacks changes the game holds, and whether the HUD says so.
json SnapshotMembers::Saving(engine::Scene& scene) {
    bool notice = false;
    for (const SaveNotice* shown : scene.FindObjectsOfType<SaveNotice>(true))
        notice = notice || shown->Shown();
    return {{"behind", SaveWriter::Behind()}, {"notice", notice}};
}
