/*
 * Supplies the current UTC time from a replaceable clock. Current returns the clock installed
 * through Use, or the machine's clock when none is installed, and SetNow installs one that starts
 * at a given moment and follows the game's time.
 */
#include "engine/platform/UtcClock.h"

#include <chrono>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::unique_ptr<UtcClock>& Installed() {
    static std::unique_ptr<UtcClock> clock;
    return clock;
}

}  // namespace

const UtcClock& UtcClock::Current() {
    static const SystemUtcClock system;
    const std::unique_ptr<UtcClock>& installed = Installed();
    return installed ? *installed : static_cast<const UtcClock&>(system);
}

void UtcClock::Use(std::unique_ptr<UtcClock> clock) {
    // The previous clock is destroyed here, so a reference from Current() must not be kept across
    // this call.
    Installed() = std::move(clock);
}

void UtcClock::SetNow(UtcSeconds now) {
    Use(std::make_unique<SetUtcClock>(now));
}

UtcSeconds SystemUtcClock::Now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

SetUtcClock::SetUtcClock(UtcSeconds now) : start_(now), startedAt_(Time::unscaledTime) {}

UtcSeconds SetUtcClock::Now() const {
    // A game clock reset to 0 after the setting (a new run) counts from the set moment again.
    const double elapsed = static_cast<double>(Time::unscaledTime) - startedAt_;
    // Only whole seconds count: a start of 100 with 2.7 elapsed gives 102.
    return start_ + (elapsed > 0 ? static_cast<UtcSeconds>(std::floor(elapsed)) : 0);
}

}  // namespace engine
