#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings shared by a UI subtree: a fading dialog dims, stops taking presses or lets them
// through as one. Groups multiply down the hierarchy unless one ignores its parents.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;    // false: buttons below ignore presses
    bool blocksRaycasts = true;  // false: presses pass through the subtree to what lies below
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `object` and above it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
