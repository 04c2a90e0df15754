#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class SimulatedAdsSdk;

// The simulated network's ad on screen: a full-screen placeholder over the game with the time
// left until the reward, a bar that fills with it, and a close button. Closing before the
// countdown ends earns nothing. Headless scripts finish or close it through the driver (`ad
// finish`, `ad close`). Built by AdScreenBuilder; lives as long as the network it shows.
class SimulatedAdScreen : public engine::Component {
  public:
    SimulatedAdsSdk* network = nullptr;
    engine::GameObject* panel = nullptr;  // hidden while no ad is on screen
    engine::Text* title = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* hint = nullptr;
    engine::Image* bar = nullptr;  // filled as the countdown runs; its parent is the bar's back
    engine::Button* close = nullptr;

    // The screen of the game's simulated network, or none.
    static SimulatedAdScreen* Current() { return current_; }

    // The player's close button; false when no ad is on screen.
    bool Close();
    // Watched to the end at once (scripts): the reward, then the close.
    bool Finish();
    bool Showing() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();

    static inline SimulatedAdScreen* current_ = nullptr;
};
