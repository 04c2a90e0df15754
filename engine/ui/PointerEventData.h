#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// What a UI handler learns about one pointer (a finger, or the mouse). Positions are screen
// pixels with the origin at the bottom left and y up, as the camera's screen points.
struct PointerEventData {
    int64_t pointerId = 0;
    Vector2 position;                      // now
    Vector2 delta;                         // since this pointer's previous event
    Vector2 pressPosition;                 // where it went down
    GameObject* pointerPress = nullptr;    // the object that took the press, if any
    GameObject* pointerDrag = nullptr;     // the object that takes its drag, if any
    GameObject* pressRaycast = nullptr;    // the topmost UI object under the press
    GameObject* currentRaycast = nullptr;  // the topmost UI object under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
