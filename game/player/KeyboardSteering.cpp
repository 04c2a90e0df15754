#include "game/player/KeyboardSteering.h"

void KeyboardSteering::Feed(bool up, bool down, bool left, bool right) {
    engine::Vector2 direction{static_cast<float>(right) - static_cast<float>(left),
                              static_cast<float>(up) - static_cast<float>(down)};
    // Full reach whichever way: a diagonal is as far out as a straight push.
    if (direction.SqrMagnitude() > 0) direction = direction.Normalized();
    Steer(direction);
}
