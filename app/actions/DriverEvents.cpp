/*
 * Returns the current event system, or creates one held in a static when there is none.
 */
#include <memory>

#include "app/actions/DriverActions.h"
#include "engine/ui/EventSystem.h"

engine::EventSystem& DriverActions::Events() {
    if (engine::EventSystem* current = engine::EventSystem::Current()) return *current;
    static std::unique_ptr<engine::EventSystem> own;
    own = std::make_unique<engine::EventSystem>();
    return *own;
}
