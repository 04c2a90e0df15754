/*
 * Turns a wait in seconds into a deadline on the scaled or unscaled clock, read when co_await is
 * evaluated.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

detail::WaitAwaiter<Routine::WaitKind::GameTime> WaitForSeconds::operator co_await() const {
    return {Time::time + seconds};
}

detail::WaitAwaiter<Routine::WaitKind::RealTime> WaitForSecondsRealtime::operator co_await() const {
    return {Time::unscaledTime + seconds};
}

}  // namespace engine
