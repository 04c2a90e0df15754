#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "game/presentation/SettingManager.h"
#include "game/presentation/UIManager.h"

using nlohmann::json;

json SnapshotMembers::Dialogs(engine::Scene& scene) {
    json out = json::object();
    if (UIManager* ui = UIManager::Instance())
        for (engine::Transform* root :
             {ui->sign, ui->mission, ui->serviceDesk, ui->blindBox, ui->blindBoxResult})
            if (root) out[root->gameObject->Name()] = UIManager::IsShown(root);
    if (SettingManager* settings = SettingManager::Instance())
        for (engine::GameObject* root : {settings->set, settings->selectLanguage})
            if (root) out[root->Name()] = UIManager::IsShown(root->transform);
    return out;
}
