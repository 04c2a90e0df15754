#pragma once

#include <functional>

namespace engine {

// The windowed game's frames. `frame` runs once per display frame with the real seconds since
// the previous one (at most 0.25, so a stall does not make the game leap) until it returns
// false.
//
// The desktop paces the frames itself and returns when the loop ends. The browser hands the
// loop to the page's animation frames and never returns: what follows the call does not run
// there, and the stack of the caller is kept as it is, so the objects `frame` uses stay alive.
class MainLoop {
  public:
    static void Run(std::function<bool(float seconds)> frame);
};

}  // namespace engine
