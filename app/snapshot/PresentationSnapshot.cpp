#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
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

namespace {

// Shown and on screen: at least part of its rectangle lies inside the window.
bool OnScreen(const engine::Button& button) {
    if (!button.IsActiveAndEnabled()) return false;
    const engine::UIRect* rect = button.gameObject->GetComponent<engine::UIRect>();
    engine::Rect r;
    if (!rect || !rect->ScreenRect(r)) return false;
    return r.width > 0 && r.height > 0 && r.x < engine::Screen::width &&
           r.y < engine::Screen::height && r.x + r.width > 0 && r.y + r.height > 0;
}

void AddButtons(engine::Scene& scene, json& out) {
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>())
        if (OnScreen(*button))
            out.push_back(
                {{"path", button->transform->Path()}, {"interactable", button->IsInteractable()}});
}

}  // namespace

json SnapshotMembers::Buttons(engine::Scene& scene) {
    json out = json::array();
    AddButtons(scene, out);
    // The objects that live on from the loading scene have buttons of their own.
    if (engine::SceneManager* manager = engine::SceneManager::Instance())
        if (&manager->PersistentScene() != &scene) AddButtons(manager->PersistentScene(), out);
    return out;
}
