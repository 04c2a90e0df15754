/*
 * Answers the shortcut buttons by toggling HUD dialogs, and registers with ButtonActions for as
 * long as it is the live singleton. Whether a press opens or closes is read from the dialog at
 * that moment, so no separate flag can drift from the screen.
 */
#include "game/presentation/ButtonManager.h"

#include "game/customers/WaiterManager.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"

void ButtonManager::Awake() {
    Singleton::Awake();
    // A duplicate that lost to an earlier instance must not take over the presses.
    if (Instance() == this) ButtonActions::Install(this);
}

void ButtonManager::OnDestroy() {
    // For a duplicate this changes nothing, since Uninstall compares the pointers first.
    ButtonActions::Uninstall(this);
    Singleton::OnDestroy();
}

void ButtonManager::Mission() {
    AudioManager::TryPlaySound("Click");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (UIManager::IsShown(ui->mission))
        ui->CloseDialog(ui->missionCloseTween);
    else
        ui->OpenDialog(ui->mission, ui->missionOpenTween);
}

void ButtonManager::ServiceDesk(int id) {
    AudioManager::TryPlaySound("Click");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (UIManager::IsShown(ui->serviceDesk)) {
        ui->CloseDialog(ui->serviceDeskCloseTween);
        return;
    }
    ui->OpenDialog(ui->serviceDesk, ui->serviceDeskOpenTween);
    // Filled in the same frame as the opening starts: it never shows the other shop's slots.
    if (WaiterManager* waiters = WaiterManager::Instance()) waiters->InitWaiterDialogData(id);
}

void ButtonManager::Drop() {
    AudioManager::TryPlaySound("Click");
    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->DropAllCustomer();
}
