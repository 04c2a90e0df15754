#include "game/customers/ServiceDeskControl.h"

#include "engine/core/GameObject.h"

// The hiring dialog belongs to the shortcut buttons and the hiring panel; until they are in the
// game, walking onto the desk is only counted.
#if __has_include("game/presentation/ButtonManager.h")
#include "game/presentation/ButtonManager.h"
static void ToggleHiringDialog(int shopId) {
    if (ButtonManager* buttons = ButtonManager::Instance()) buttons->ServiceDesk(shopId);
}
#else
static void ToggleHiringDialog(int) {}
#endif

void ServiceDeskControl::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag != "Player") return;
    ++entries_;
    ToggleHiringDialog(id);
}
