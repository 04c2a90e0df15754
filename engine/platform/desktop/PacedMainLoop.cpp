/*
 * Blocks the caller, running paced frames until the callback returns false.
 */
#include "engine/platform/FramePacer.h"
#include "engine/platform/MainLoop.h"

namespace engine {

void MainLoop::Run(std::function<bool(float seconds)> frame) {
    FramePacer pacer;
    while (frame(pacer.WaitForNextFrame())) {
    }
}

}  // namespace engine
