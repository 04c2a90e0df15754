#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;

// Finds the UI object a screen point lands on. Candidates are the active, enabled graphics
// with `raycastTarget` whose UI rectangle contains the point, outside any canvas group that lets
// presses through. Screen-space canvases lie above world-space ones; among screen-space
// canvases the higher sorting order, then the later enabled one, is on top; among world
// canvases the higher sorting order, then the nearer hit. Inside a canvas later siblings and
// children lie above earlier siblings and their parents, as they are drawn.
class UIRaycaster {
  public:
    struct Hit {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        float distance = 0;  // along the line of sight
    };

    static Hit Raycast(const Vector2& screen);
    // Whether the canvas belongs to a scene that is playing (the active or the persistent one
    // when a scene manager runs, any otherwise).
    static bool IsLive(const Canvas& canvas);
};

}  // namespace engine
