/*
 * Passes the first tap on an offer button to the EventManager; tapped_ makes any further tap on
 * the same button do nothing.
 */
#include "game/engagement/EventBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/engagement/EventManager.h"

void EventBtn::Awake() {
    if (auto* button = gameObject->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { EventBtnOnclick(); });
}

void EventBtn::EventBtnOnclick() {
    if (tapped_) return;
    tapped_ = true;
    if (EventManager* events = EventManager::instance) events->TakeOffer(*this);
}
