/*
 * Moves the joystick background to where a touch starts, steers the knob from that point during
 * the drag, and returns the background to its rest when the finger lifts. It writes the knob's
 * downType for the keeper to read and leaves the knob's geometry to DragController.
 */
#include "game/player/DragBgController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"
#include "game/player/DragController.h"

void DragBgController::Awake() {
    remoteBg = transform->Find("RemoteBg");
    engine::Transform* core = transform->Find("RemoteBg/Core");
    drag = core ? core->gameObject->GetComponent<DragController>() : nullptr;
    if (!remoteBg || !drag)
        engine::Log::Error("error: the joystick area \"%s\" lacks \"RemoteBg/Core\"",
                           transform->Path().c_str());
}

void DragBgController::OnPointerDown(const engine::PointerEventData& eventData) {
    // A found knob means its parent RemoteBg was found too, so remoteBg needs no check of its own.
    if (!drag) return;
    drag->downType = ConfigEnum::Down;
    nowPos = eventData.position;
    remoteBg->SetPosition({nowPos.x, nowPos.y, 0});
}

void DragBgController::OnDrag(const engine::PointerEventData& eventData) {
    if (!drag) return;
    drag->downType = ConfigEnum::Move;
    drag->PlaceKnob(nowPos, eventData.position);
}

void DragBgController::OnEndDrag(const engine::PointerEventData& eventData) {
    if (!drag) return;
    drag->downType = ConfigEnum::Up;
    drag->Recentre(nowPos);
}

void DragBgController::OnPointerUp(const engine::PointerEventData& eventData) {
    if (!drag) return;
    drag->downType = ConfigEnum::Up;
    remoteBg->SetPosition({drag->moveBackPos.x, drag->moveBackPos.y, 0});
}
