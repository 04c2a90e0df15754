#include "game/engagement/RunningEvents.h"

// The flags live on EventManager; until it exists in the game no event runs.
#if __has_include("game/engagement/EventManager.h")
#include "game/engagement/EventManager.h"

bool RunningEvents::SpeedUp() {
    return EventManager::instance && EventManager::instance->isMagicHourglass;
}

bool RunningEvents::DoubleIncome() {
    return EventManager::instance && EventManager::instance->isDouble;
}
#else
bool RunningEvents::SpeedUp() {
    return false;
}

bool RunningEvents::DoubleIncome() {
    return false;
}
#endif
