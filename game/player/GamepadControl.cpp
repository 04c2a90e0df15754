#include "game/player/GamepadControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SettingManager.h"

void GamepadControl::Apply(engine::Vector2 stick,
                           const std::vector<engine::ControllerButton>& presses) {
    // The scene may have been loaded again since, with a new keeper.
    PlayerManager* keeper = PlayerManager::Instance();
    DragController* knob = keeper ? keeper->touch : nullptr;
    if (steering_.Knob() != knob) steering_.SetKnob(knob);
    bool pushed = stick.SqrMagnitude() >= kDeadZone * kDeadZone;
    steering_.Steer(pushed ? stick : engine::Vector2::Zero());

    for (engine::ControllerButton button : presses) {
        switch (button) {
            case engine::ControllerButton::South:
                PressDropButton();
                break;
            case engine::ControllerButton::Start:
                if (SettingManager* settings = SettingManager::Instance()) settings->Set();
                break;
        }
    }
}

void GamepadControl::PressDropButton() {
    PlayerManager* keeper = PlayerManager::Instance();
    engine::EventSystem* events = engine::EventSystem::Current();
    // As a finger would press it: only while it is shown and nothing covers it.
    if (keeper && keeper->dropBtn && events && keeper->dropBtn->ActiveInHierarchy())
        events->Tap(*keeper->dropBtn);
}
