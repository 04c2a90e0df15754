/*
 * Collects the buttons that are active and reach into the window, from the given scene and from
 * the scene manager's persistent scene. Buttons that cannot be pressed are listed too, marked by
 * `interactable`, so a caller has to check that before tapping.
 */
#include "app/ScreenButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

namespace {

// Touching an edge is not enough: at x = -50 a width of 60 shows 10 pixels and counts, while a
// width of 50 ends at 0 and does not.
bool OnScreen(const engine::Button& button) {
    if (!button.IsActiveAndEnabled()) return false;
    const engine::UIRect* rect = button.gameObject->GetComponent<engine::UIRect>();
    engine::Rect r;
    if (!rect || !rect->ScreenRect(r)) return false;
    return r.width > 0 && r.height > 0 && r.x < engine::Screen::width &&
           r.y < engine::Screen::height && r.x + r.width > 0 && r.y + r.height > 0;
}

void Add(engine::Scene& scene, std::vector<ScreenButtons::Seen>& out) {
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>())
        if (OnScreen(*button))
            out.push_back({button, button->transform->Path(), button->IsInteractable()});
}

}  // namespace

std::vector<ScreenButtons::Seen> ScreenButtons::OnScreen(engine::Scene& scene) {
    std::vector<Seen> out;
    Add(scene, out);
    // When the given scene is the persistent one, a second pass would list its buttons twice.
    if (engine::SceneManager* manager = engine::SceneManager::Instance())
        if (&manager->PersistentScene() != &scene) Add(manager->PersistentScene(), out);
    return out;
}
