/*
 * Always reports that threads are unavailable, without probing the platform.
 */
#include "engine/platform/Threads.h"

namespace engine {

bool Threads::Available() {
    return false;
}

}  // namespace engine
