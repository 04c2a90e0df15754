/*
 * Tracks whether a control is held, combining its own flag with its canvas groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(*gameObject);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // Sampled once per press, so enabling the control mid-press does not make it look pressed.
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

}  // namespace engine
