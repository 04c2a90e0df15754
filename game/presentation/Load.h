#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
struct AsyncOperation;
class Slider;
class Text;
}  // namespace engine

// The loading scene's bar: loads "Main" in the background with its activation held, shows the
// load's progress on the bar and as a percentage, and once the load reports 0.9 (built, waiting
// to be let in) shows "100%" for 3 s and lets "Main" replace the loading scene.
class Load : public engine::Component {
  public:
    engine::Slider* progress = nullptr;
    engine::Text* text = nullptr;

    static constexpr const char* kNextScene = "Main";
    static constexpr float kReadyProgress = 0.9f;
    static constexpr float kHoldSeconds = 3;

    // The label for a progress: the progress x 100 cut to a whole number, then "%".
    static std::string PercentText(float progress);
    // The background load's progress so far (0 before it starts).
    float Progress() const;

  protected:
    void Start() override { StartRoutine(LoadLevel()); }

  private:
    engine::Routine LoadLevel();
    void Show(float value, const std::string& label);

    std::shared_ptr<engine::AsyncOperation> operation_;
};
