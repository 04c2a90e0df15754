/*
 * Starts a box visit when the object tagged "Player" enters the trigger, and works the "Open" flag
 * of the box model's animator. The model is looked up by path on each request, so a box without
 * one gives a null animator and ResetBox then changes nothing.
 */
#include "game/engagement/BlindBoxControl.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/engagement/CameraManager.h"
#include "game/presentation/UIManager.h"

void BlindBoxControl::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag != "Player") return;
    CameraManager* cameras = CameraManager::Instance();
    // One visit at a time: walking into a second box during a close-up starts nothing.
    if (!cameras || cameras->VisitedBox()) return;
    cameras->ShowBlindBoxCamera(transform);
}

void BlindBoxControl::BlindBoxOpen() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowBlindBoxResultDialog(transform);
}

void BlindBoxControl::ResetBox() {
    if (engine::Animator* animator = BoxAnimator()) animator->SetBool("Open", false);
}

engine::Animator* BlindBoxControl::BoxAnimator() const {
    engine::Transform* model = transform->Find(kModelPath);
    return model ? model->gameObject->GetComponent<engine::Animator>() : nullptr;
}
