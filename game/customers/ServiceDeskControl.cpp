/*
 * Forwards the desk's id on each player entry; other tags are ignored.
 */
#include "game/customers/ServiceDeskControl.h"

#include "engine/core/GameObject.h"
#include "game/presentation/ButtonActions.h"

void ServiceDeskControl::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag == "Player") ButtonActions::ServiceDesk(id);
}
