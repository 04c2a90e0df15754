#pragma once

#include <chrono>

namespace engine {

// Holds the windowed game to a steady frame rate (60 by default) when vsync does not, and
// measures the real time each frame took for the scene manager. Headless runs step their
// clock by hand and never use it.
class FramePacer {
  public:
    explicit FramePacer(int framesPerSecond = 60);

    // Sleeps until the next frame is due and returns the real seconds since the previous
    // call, at most 0.25 (a stall, a debugger break) so that the game does not leap.
    float WaitForNextFrame();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point last_;
    Clock::time_point due_;
};

}  // namespace engine
