#pragma once

namespace engine {
class GameObject;
class Template;
}  // namespace engine
class EventManager;

// The random events' part of the HUD, under the HUD canvas:
//
//   EventBtnContent           the column of offered events, under the settings gear
//     EventBtn<Type>          an offer (EventBtnAccelerate, EventBtnDouble, EventBtnGetCoin)
//   AccelerateBadge | DoubleBadge
//                             a running event's badge under the gold counter: "Icon", "Text"
//                             (its "mm:ss" countdown), hidden while it does not run
//   EventWindow               the event panel, hidden at scale 0: "Frame", "Title", "Img",
//                             "Reward", "Close" (declines), "Accept" (a rewarded ad, "Text")
//
// Builds them, the EventManager on `managers` with its scene data, and the offer template.
class EventPanelBuilder {
  public:
    static constexpr const char* kButtonTemplate = "EventBtn";

    // A button of the offer column: a picture, a button and an EventBtn.
    static engine::Template ButtonTemplate();

    // Call inside the scene's creation, after the HUD. `buttonTemplate` lives as long as the
    // scene.
    static EventManager* Build(engine::GameObject& hud, engine::GameObject& managers,
                               const engine::Template* buttonTemplate);
};
