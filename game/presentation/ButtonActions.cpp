#include "game/presentation/ButtonActions.h"

// The actions are ButtonManager's; until it exists, the put-down button does what its Drop()
// does and the service desk has no dialog to toggle.
#if __has_include("game/presentation/ButtonManager.h")
#include "game/presentation/ButtonManager.h"

void ButtonActions::Drop() {
    if (ButtonManager* buttons = ButtonManager::Instance()) buttons->Drop();
}

void ButtonActions::ServiceDesk(int shopId) {
    if (ButtonManager* buttons = ButtonManager::Instance()) buttons->ServiceDesk(shopId);
}
#else
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

void ButtonActions::Drop() {
    AudioManager::TryPlaySound("Click");
    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->DropAllCustomer();
}

void ButtonActions::ServiceDesk(int) {}
#endif
