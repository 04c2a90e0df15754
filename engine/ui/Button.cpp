/*
 * Runs a button's listeners inside a scoped counter, which nested clicks raise and exceptions
 * still lower.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    struct Depth {
        Depth() { ++clickDepth_; }
        ~Depth() { --clickDepth_; }
    } depth;
    onClick.Invoke();
}

}  // namespace engine
