#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "game/player/ConfigEnum.h"

namespace engine {
class UIRect;
}

// The joystick's knob. It sits under the background ("RemoteBg"), so its local position is its
// offset from the joystick's centre in UI units, which the keeper reads as its direction.
//
// The reach is kept in UI units (`maxRadius`, half the background's width) while fingers move
// in screen pixels. A drag is clamped to maxRadius x the background's pixels per UI unit, so on
// every screen size the knob stops exactly on the background's rim as it is drawn there.
class DragController : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  public:
    float maxRadius = 100;        // UI units
    engine::Vector2 moveBackPos;  // resting centre on screen (pixels)
    float horizontal = 0;         // the knob's local offset, refreshed every frame
    float vertical = 0;
    ConfigEnum downType = ConfigEnum::Default;

    float Horizontal() const { return horizontal; }
    float Vertical() const { return vertical; }

    // The knob's reach on screen, in pixels.
    float ReachPixels() const;
    // Puts the knob toward `pointer` from `centre` (screen pixels), at most ReachPixels() away;
    // at the centre when the two (almost) coincide.
    void PlaceKnob(const engine::Vector2& centre, const engine::Vector2& pointer);
    // Puts the knob at `centre`, then back on the middle of the background.
    void Recentre(const engine::Vector2& centre);

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::UIRect* Background() const;
    // After the screen changed size the resting place moves with the layout.
    void FollowScreenSize();

    engine::Vector2 restAnchored_;  // the background's anchored position at rest
    int screenWidth_ = 0, screenHeight_ = 0;
};
