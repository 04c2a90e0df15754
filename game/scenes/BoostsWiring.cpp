/*
 * Wires the blind boxes of the scene and their part of the HUD. WireBlindBoxes puts the managers
 * on "Managers", sets up one shared close-up camera and gives each box its cost and view from the
 * layout. WireBoostsHud builds the event panel and the two blind-box dialogs under the HUD.
 * Objects are found by name, so the names here must match those the scene was built with.
 */
#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/engagement/BlindBox.h"
#include "game/engagement/BlindBoxControl.h"
#include "game/engagement/BlindBoxManager.h"
#include "game/engagement/CameraManager.h"
#include "game/presentation/BlindBoxDialogBuilder.h"
#include "game/presentation/EventPanelBuilder.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WireBlindBoxes(MainSceneContext& context) {
    engine::GameObject* managers = Required(context, "Managers");
    if (!managers) return;
    managers->AddComponent<BlindBoxManager>();
    auto* cameras = managers->AddComponent<CameraManager>();
    const layout::Layers& layers = context.layout.layers;
    // The layers handed to CameraManager as its hidden ones; a new layer that should be treated
    // likewise belongs in this list.
    cameras->hiddenLayers = {layers.keeper, layers.customers, layers.waiters, layers.worldUi};
    if (engine::GameObject* eye = context.Find("Main Camera"))
        cameras->camera = eye->GetComponent<engine::Camera>();
    // One close-up rig, aimed at whichever box the keeper visits; it rests below the normal view.
    engine::GameObject* rig = context.scene.CreateObject("BlindBoxCamera");
    cameras->blindBoxCamera = rig->AddComponent<engine::VirtualCamera>();
    cameras->blindBoxCamera->priority = CameraManager::kRestPriority;

    for (size_t i = 0; i < context.layout.blindBoxes.size(); ++i) {
        const layout::BlindBox& data = context.layout.blindBoxes[i];
        // The position in the layout is the link to the scene: entry 2 configures "BlindBox2".
        // Reordering the entries therefore moves costs and camera views to other boxes.
        engine::GameObject* object = context.Find("BlindBox" + std::to_string(i));
        // A missing box is skipped alone; the ones after it keep their own index.
        if (!object) continue;
        auto* control = object->AddComponent<BlindBoxControl>();
        control->cost = data.cost;
        control->closeUpOffset = data.closeUp.offset;
        control->closeUpLookAt = data.closeUp.lookAt;
        control->closeUpFovY = data.closeUp.fovY;
        // The model is optional: without it the box still has its control and cost, but no lid
        // animation.
        if (engine::Transform* model = object->transform->Find(BlindBoxControl::kModelPath)) {
            // The lid is only drawn; the end of its opening is told in the step as before.
            model->gameObject->AddComponent<engine::Animator>(BlindBox::Controller())->posing =
                engine::Animator::Posing::WhenDrawn;
            model->gameObject->AddComponent<BlindBox>();
        }
    }
}

void SubsystemWiring::WireBoostsHud(MainSceneContext& context) {
    // Both were reported by the HUD's wiring when missing.
    engine::GameObject* hud = context.Find("HUD");
    engine::GameObject* managers = context.Find("Managers");
    if (!hud || !managers) return;
    // Opened only after the early return above, so that each BeginCreation is matched by the
    // EndCreation below.
    context.scene.BeginCreation();
    // The template is stored in the context and passed on by address, so the panel is given the
    // context's own object and not a temporary.
    engine::Template& button = context.templates[EventPanelBuilder::kButtonTemplate] =
        EventPanelBuilder::ButtonTemplate();
    EventPanelBuilder::Build(*hud, *managers, &button);
    engine::Transform* offer = hud->transform->Find("BlindBox");
    engine::Transform* result = hud->transform->Find("BlindBoxResult");
    // The two dialogs are built together, so if either root is missing neither gets its content,
    // while the event panel stays.
    if (offer && result) BlindBoxDialogBuilder::Build(*offer->gameObject, *result->gameObject);
    context.scene.EndCreation();
}
