#include "game/customers/ServiceDeskControl.h"

#include "engine/core/GameObject.h"

void ServiceDeskControl::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag != "Player") return;
    ++entries_;
    // ButtonManager::ServiceDesk(id) opens or closes the hiring dialog here, once the
    // shortcut buttons and the hiring dialog exist.
}
