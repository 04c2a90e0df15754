#pragma once

namespace engine {

// Whether the game may start threads of its own on this platform. The desktop may. The browser
// build has none: a page gets threads only with shared memory, which needs a server that
// isolates it (cross-origin headers), and there a thread started by another thread waits for
// the page's main thread to be free, so a frame that joins it would never end. What runs on a
// thread of its own on the desktop runs on the main thread there, between frames.
class Threads {
  public:
    static bool Available();
};

}  // namespace engine
