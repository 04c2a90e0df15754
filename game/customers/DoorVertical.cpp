/*
 * Ties the drop to the object's name; renaming it disables the drop.
 */
#include "game/customers/DoorVertical.h"

#include "engine/core/GameObject.h"
#include "game/presentation/ButtonActions.h"

void DoorVertical::Entered() {
    if (gameObject->Name() == kMiddle) ButtonActions::Drop();
}
