/*
 * Maps the object name of each dialog root to whether it is shown; unset roots are left out, and
 * without a UIManager the result is an empty object.
 */
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "game/presentation/UIManager.h"

using nlohmann::json;

json SnapshotMembers::Dialogs(engine::Scene& scene) {
    json out = json::object();
    UIManager* ui = UIManager::Instance();
    if (!ui) return out;
    for (engine::Transform* root :
         {ui->sign, ui->mission, ui->serviceDesk, ui->blindBox, ui->blindBoxResult})
        if (root) out[root->gameObject->Name()] = UIManager::IsShown(root);
    return out;
}
