/*
 * Reports which dialogs are showing and which buttons are on screen. Dialogs are keyed by their
 * root object's name, and a missing manager or root leaves its key out, so an absent key means
 * something other than false.
 */
#include <nlohmann/json.hpp>

#include "app/ScreenButtons.h"
#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/presentation/SettingManager.h"
#include "game/presentation/UIManager.h"

using nlohmann::json;

json SnapshotMembers::Dialogs(engine::Scene& scene) {
    json out = json::object();
    // Keys are object names, so two roots with the same name would leave only the later one's
    // value.
    if (UIManager* ui = UIManager::Instance())
        for (engine::Transform* root :
             {ui->sign, ui->mission, ui->serviceDesk, ui->blindBox, ui->blindBoxResult})
            if (root) out[root->gameObject->Name()] = UIManager::IsShown(root);
    if (SettingManager* settings = SettingManager::Instance())
        for (engine::GameObject* root : {settings->set, settings->selectLanguage})
            if (root) out[root->Name()] = UIManager::IsShown(root->transform);
    return out;
}

json SnapshotMembers::Buttons(engine::Scene& scene) {
    json out = json::array();
    for (const ScreenButtons::Seen& b : ScreenButtons::OnScreen(scene))
        out.push_back({{"path", b.path}, {"interactable", b.interactable}});
    return out;
}
