#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/core/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A dialog button ("Receive", a mission's claim, "NoThanks", the box offer's "Yes", an event's
// accept) that acts once per opening of its dialog. A dialog shrinks for half a second after
// its close has started and its buttons are still on screen meanwhile: without this, a second
// tap would pay or charge again.
//
// The first press runs the action and disarms the button. It is armed again when it is shown
// again (enabled, or made active with its dialog) and when a HUD dialog that holds it opens
// (DialogOpened), which also covers a dialog reopened before its close had hidden it.
class OncePerOpening : public engine::Component {
  public:
    // What a press does (its click sound included).
    std::function<void()> onPress;

    // Makes `button` (an object with an engine::Button, added when it has none) act once per
    // opening of its dialog.
    static OncePerOpening* Attach(engine::GameObject& button, std::function<void()> onPress);

    // Calls `onOpened` whenever a HUD dialog that holds `owner`'s object opens. The returned
    // subscription ends the watch; its owner keeps it.
    [[nodiscard]] static GameEvents::Subscription WatchOpenings(engine::Component& owner,
                                                                std::function<void()> onOpened);

    bool Armed() const { return armed_; }
    void Rearm() { armed_ = true; }
    // Runs the action if the button is armed, as the player's tap does.
    void Press();

  protected:
    void Awake() override;
    void OnEnable() override { Rearm(); }

  private:
    bool armed_ = true;
    GameEvents::Subscription dialogOpened_;
};
