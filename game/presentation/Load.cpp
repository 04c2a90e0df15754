/*
 * Runs the scene load as a routine that polls the operation once a frame and copies its progress
 * to the bar and label. Either widget may be unset.
 */
#include "game/presentation/Load.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

std::string Load::PercentText(float value) {
    // Single-precision, as the bar holds it: 0.456 reads 45%, 0.29 reads 29%.
    float percent = value * 100.f;
    return std::to_string(static_cast<int>(percent)) + "%";
}

float Load::Progress() const {
    return operation_ ? operation_->progress : 0.f;
}

void Load::Show(float value, const std::string& label) {
    if (progress) progress->SetValue(value);
    if (text) text->text = label;
}

engine::Routine Load::LoadLevel() {
    // Lets the current frame finish before the load begins.
    co_await engine::EndOfFrame{};
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    if (!scenes) co_return;
    operation_ = scenes->LoadSceneAsync(kNextScene);
    // Set before the first wait, so the new scene cannot appear before the hold is over.
    operation_->allowSceneActivation = false;
    while (true) {
        if (operation_->isDone) co_return;
        float value = operation_->progress;
        Show(value, PercentText(value));
        if (value >= kReadyProgress) {
            // Progress stops at 0.9 while activation is held, so the full bar is set by hand.
            Show(1, "100%");
            co_await engine::WaitForSeconds{kHoldSeconds};
            operation_->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}
