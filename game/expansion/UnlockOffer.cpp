/*
 * Runs one pass at start and another after a PlotUnlocked event; the pass does nothing until the
 * plot is shown, and changes just the offers still at NotShow.
 */
#include "game/expansion/UnlockOffer.h"

#include "engine/core/GameObject.h"
#include "game/expansion/BuildControl.h"

void UnlockOffer::Start() {
    // After every plot's set-up step, which has shown the restored states.
    Offer(false);
    // The event's own plot is ignored, since Offer checks its plot afresh and skips offers already
    // made.
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        unlocked_ = events->Subscribe<PlotUnlocked>([this](const PlotUnlocked&) { Offer(true); });
}

void UnlockOffer::Offer(bool isAnim) {
    if (!plot || plot->states != BuildingStates::Show) return;
    for (BuildControl* offered : offers) {
        if (!offered || offered->states != BuildingStates::NotShow) continue;
        if (isAnim) {
            offered->UnlockGround();
        } else {
            offered->states = BuildingStates::NeedGold;
            offered->InitStates(false);
        }
    }
}
