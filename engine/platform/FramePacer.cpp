#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)))),
      last_(Clock::now()),
      due_(last_ + period_) {}

float FramePacer::WaitForNextFrame() {
    Clock::time_point now = Clock::now();
    if (now < due_) {
        std::this_thread::sleep_until(due_);
        now = Clock::now();
    }
    // Keep the beat when on time; start a new one after falling behind by a whole frame.
    due_ = now - due_ > period_ ? now + period_ : due_ + period_;
    float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::min(seconds, 0.25f);
}

}  // namespace engine
