/*
 * Routes shortcut presses through one borrowed handler pointer, so the triggers need not know who
 * answers them.
 */
#include "game/presentation/ButtonActions.h"

#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

void ButtonActions::Install(Handler* handler) {
    handler_ = handler;
}

void ButtonActions::Uninstall(Handler* handler) {
    if (handler_ == handler) handler_ = nullptr;
}

void ButtonActions::Drop() {
    if (handler_) {
        // The handler makes its own sound, so returning here avoids a second click.
        handler_->Drop();
        return;
    }
    AudioManager::TryPlaySound("Click");
    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->DropAllCustomer();
}

void ButtonActions::ServiceDesk(int shopId) {
    if (handler_) handler_->ServiceDesk(shopId);
}
