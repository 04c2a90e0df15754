
/*
 * Finds the button for a path and lets the event system tap it. Only a path that finds no object
 * fails the command; a missing event system or a refused tap is logged with its reason and the
 * script continues.
 */
#include "app/actions/DriverActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/text/PrintableText.h"
#include "engine/ui/EventSystem.h"

namespace {

engine::GameObject* FindButton(engine::Scene& scene, const std::string& path) {
    if (engine::GameObject* found = scene.Find(path)) return found;
    if (auto* manager = engine::SceneManager::Instance())
        if (engine::GameObject* found = manager->PersistentScene().Find(path)) return found;
    // A bare name is the last resort and must be unique in the scene: two objects called "Close"
    // find nothing, rather than whichever comes first.
    if (path.find('/') == std::string::npos) {
        auto named = scene.FindAllNamed(path);
        if (named.size() == 1) return named.front();
    }
    return nullptr;
}

}  // namespace

bool DriverActions::Tap(engine::Scene& scene, const std::string& path, std::string& error) {
    engine::GameObject* button = FindButton(scene, path);
    if (!button) {
        error = "no UI object at \"" + path + "\"";
        return false;
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    // Filled either here or by the event system's Tap, so the warning below has a reason for both
    // cases.
    std::string whyNot;
    if (!events) {
        whyNot = "the scene has no event system";
    } else if (events->Tap(*button, &whyNot)) {
        return true;
    }
    // Not pressed, as a finger would not press it; the script goes on.
    engine::Log::Warning("tap %s: not pressed: %s", engine::PrintableText(path).c_str(),
                         whyNot.c_str());
    return true;
}
