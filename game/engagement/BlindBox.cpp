/*
 * Supplies the blind box's animator controller and reports when its opening has finished. Setting
 * the bool "Open" starts the opening clip; at its end the callback registered in Awake calls Open,
 * which plays a sound and notifies the BlindBoxControl.
 */
#include "game/engagement/BlindBox.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/core/GameObject.h"
#include "game/engagement/BlindBoxControl.h"
#include "game/presentation/AudioManager.h"

std::shared_ptr<const engine::AnimatorController> BlindBox::Controller() {
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("Open");
        const engine::BoxNodes nodes{"Body", "Body/Lid"};
        // Closed holds the box and its lid at rest.
        c->AddState("Closed",
                    std::make_shared<engine::Clip>(
                        "Closed", 1.f, true, std::vector<std::string>{nodes.body, nodes.lid},
                        [](std::span<engine::NodePose>, float, float) {}));
        c->AddState(kOpenState, engine::BuiltinClips::BoxOpen(nodes, kOpenSeconds));
        c->AddTransition("Closed", kOpenState).If("Open").Duration(0);
        // Clearing the bool leads back to the closed pose at once, without a blend, so the box can
        // be opened again.
        c->AddTransition(kOpenState, "Closed").IfNot("Open").Duration(0);
        return c;
    }();
    return shared;
}

void BlindBox::Awake() {
    if (auto* animator = gameObject->GetComponent<engine::Animator>())
        animator->onClipEnd.push_back([this](const std::string& state) {
            // The callback receives the name of the state whose clip ended, so other states are
            // filtered out here.
            if (state == kOpenState) Open();
        });
}

void BlindBox::Open() {
    AudioManager::TryPlaySound("startTheGame");
    // If either ancestor or the component is absent, only the sound plays.
    engine::Transform* control = transform->Parent() ? transform->Parent()->Parent() : nullptr;
    if (auto* box = control ? control->gameObject->GetComponent<BlindBoxControl>() : nullptr)
        box->BlindBoxOpen();
}
