/*
 * Swings the view to a box and back by changing the priority of the close-up rig. A visit starts
 * in ShowBlindBoxCamera and ends in HideBlindBoxCamera or, once the box is paid for, in
 * HideBlindBoxOpenCamera. visited_ marks the visit under way, and layersHidden_ pairs each hiding
 * of the layers with one restoring.
 */
#include "game/engagement/CameraManager.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/engagement/BlindBoxControl.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/UIManager.h"

void CameraManager::ShowBlindBoxCamera(engine::Transform* blindBox) {
    visited_ = blindBox;
    RemoveCullingMask();
    if (UIManager* ui = UIManager::Instance()) ui->ShowBlindBoxDialog(blindBox);
    // The rig is placed before its priority rises, so the view never heads for the place of the
    // box visited before.
    AimAt(blindBox);
    if (blindBoxCamera) blindBoxCamera->priority = kCloseUpPriority;
}

void CameraManager::HideBlindBoxCamera() {
    AddCullingMask();
    if (UIManager* ui = UIManager::Instance())
        if (UIManager::IsShown(ui->blindBox)) ui->HideBlindBoxDialog();
    if (blindBoxCamera) blindBoxCamera->priority = kRestPriority;
    visited_ = nullptr;
}

void CameraManager::ShowBlindBoxFrontCamera(engine::Transform* blindBox) {
    visited_ = blindBox;
    if (UIManager* ui = UIManager::Instance()) ui->HideBlindBoxDialog();
}

void CameraManager::HideBlindBoxOpenCamera() {
    AddCullingMask();
    if (blindBoxCamera) blindBoxCamera->priority = kRestPriority;
    if (UIManager* ui = UIManager::Instance()) ui->HideBlindBoxResultDialog();
    visited_ = nullptr;
}

bool CameraManager::CloseUp() const {
    return blindBoxCamera && blindBoxCamera->priority == kCloseUpPriority;
}

void CameraManager::RemoveCullingMask() {
    // Hidden once per visit, so showing them again restores exactly what was there before.
    if (layersHidden_) return;
    layersHidden_ = true;
    // Each listed layer clears its own bit: 9, 12, 13 and 14 together clear 0x7200.
    if (camera)
        for (int layer : hiddenLayers) camera->cullingMask &= ~(1u << layer);
    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->SetIsCanMove(false);
}

void CameraManager::AddCullingMask() {
    if (!layersHidden_) return;
    layersHidden_ = false;
    // The bits are set without looking at their earlier state, so hiddenLayers must name only
    // layers the camera normally draws and must not change during a visit.
    if (camera)
        for (int layer : hiddenLayers) camera->cullingMask |= 1u << layer;
    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->SetIsCanMove(true);
}

void CameraManager::AimAt(engine::Transform* blindBox) {
    if (!blindBoxCamera || !blindBox) return;
    const BlindBoxControl* control = blindBox->gameObject->GetComponent<BlindBoxControl>();
    if (!control) return;
    // The offsets are in the box's frame, so its rotation is applied to both and the close-up
    // shows the same side however the box is turned.
    const engine::Quaternion turn = blindBox->Rotation();
    blindBoxCamera->transform->SetPosition(blindBox->Position() + turn * control->closeUpOffset);
    blindBoxCamera->SetLookAt(blindBox);
    blindBoxCamera->lookAtOffset = turn * control->closeUpLookAt;
    blindBoxCamera->fieldOfView = control->closeUpFovY;
}
