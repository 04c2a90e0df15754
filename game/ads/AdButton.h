#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/ads/AdId.h"
#include "game/ads/AdType.h"
#include "game/core/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A feature's button whose action needs a rewarded ad (sign-in "Double", a mission's skip, the
// event window's accept, the blind box's "Yes"). It is one of the game manager's ad buttons
// (those in the scene when the game starts, shown or hidden, and any made later), so it can be
// pressed only while an ad is ready (or ads are off) and shows its cover otherwise.
// Pressed, it runs the feature's first steps (onPress) and asks AdMiddleware for an ad of its
// AdType; the feature's AdRewards receiver is paid when the ad was watched.
//
// It acts once per showing of what it sits on, so a second tap while its dialog closes cannot
// pay twice. It is given back when it is shown again (enabled, or a HUD dialog above it opens)
// and when its ad closed before the reward was earned, so the player may try again.
class AdButton : public engine::Component {
  public:
    AdType adType = AdType::Sign;
    // The feature's own first steps on a press, before the ad is asked for (the click sound,
    // remembering which row or box was pressed).
    std::function<void()> onPress;

    // Makes `button` (an object with an engine::Button) an ad button of `type`, with the
    // standard cover when it has none yet.
    static AdButton* Attach(engine::GameObject& button, AdType type,
                            std::function<void()> onPress = {});
    // The standard cover, added as the button's last child: shown while no ad is ready.
    static engine::GameObject* AddCover(engine::GameObject& button);
    static constexpr const char* kCoverPicture = "ad_cover";

    AdButton() = default;
    ~AdButton() override;

    engine::Button* EngineButton() const;
    bool Armed() const { return armed_; }
    void Rearm();

  protected:
    void Awake() override;
    void OnEnable() override { Rearm(); }
    void Update() override;

  private:
    void Press();

    mutable engine::Button* button_ = nullptr;
    bool armed_ = true;
    AdId waitingFor_ = 0;  // the ad this button's press put on screen
    GameEvents::Subscription dialogOpened_;
};
