/*
 * Puts a latch between a button's click and its action: Attach stores the action, Awake wires the
 * click to Press, and Rearm, also run by the DialogOpened subscription, sets the latch again.
 */
#include "game/presentation/OncePerOpening.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameEventTypes.h"

OncePerOpening* OncePerOpening::Attach(engine::GameObject& button, std::function<void()> onPress) {
    if (!button.GetComponent<engine::Button>()) button.AddComponent<engine::Button>();
    OncePerOpening* once = button.AddComponent<OncePerOpening>();
    once->onPress = std::move(onPress);
    return once;
}

GameEvents::Subscription OncePerOpening::WatchOpenings(engine::Component& owner,
                                                       std::function<void()> onOpened) {
    GameEvents* events = owner.gameObject ? GameEvents::Of(owner.gameObject->GetScene()) : nullptr;
    if (!events) return {};
    engine::Transform* node = owner.transform;
    // The handler holds a plain pointer to the owner's node, so the subscription must not outlive
    // the owner.
    return events->Subscribe<DialogOpened>(
        [node, onOpened = std::move(onOpened)](const DialogOpened& e) {
            if (e.root && node->IsChildOf(e.root)) onOpened();
        });
}

void OncePerOpening::Awake() {
    if (engine::Button* button = gameObject->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Press(); });
    dialogOpened_ = WatchOpenings(*this, [this] { Rearm(); });
}

void OncePerOpening::Press() {
    if (!armed_) return;
    // Disarmed before the action runs, so an opening that the action itself sets off can arm the
    // button again.
    armed_ = false;
    if (onPress) onPress();
}
