#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Scene;
class Template;
}  // namespace engine
class UIManager;

// Makes the HUD's screen canvas, laid out for the 1080 x 1920 portrait reference:
//
//   HUD                         Canvas (screen space), UIManager
//     Gold                      the gold counter's plate: "CoinIcon" (coinIcon), "Text" (coinText)
//     MissionBtn                the mission button; "TaskPoint" (taskPoint), hidden
//     Panel                     the dimming panel (panel), hidden, alpha 0
//     Sign | Mission | ServiceDesk | BlindBox | BlindBoxResult
//                               dialog roots, hidden at scale 0: "Frame", "Title", "Close";
//                               ServiceDesk also the hire slots (HiringDialogBuilder)
//     CoinAnimParent            where rewarded coins burst from, over everything
//
// The features fill the dialogs and bind the buttons; the close buttons here follow the dialog
// protocol until they do.
class HudBuilder {
  public:
    static constexpr const char* kCanvas = "HUD";
    static constexpr int kSortingOrder = 10;  // over the joystick's canvas
    // A wide window lays the HUD out on the reference turned on its side, tall enough for the
    // tallest dialog, so its buttons and texts keep their size instead of shrinking with the
    // window's height.
    static constexpr engine::Vector2 kLandscapeReference{1920, 1280};

    // A flying coin icon of the reward flight.
    static engine::Template CoinIconTemplate();

    // Builds the HUD into `scene` (on the object "HUD" when the scene has one) and fills the
    // UIManager's scene data. `hireSlots` is the number of waiters each shop can hire.
    static UIManager* Build(engine::Scene& scene, const engine::Template* coinIcon, int hireSlots);
};
