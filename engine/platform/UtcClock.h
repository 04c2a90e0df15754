#pragma once

#include <memory>

#include "engine/platform/UtcTime.h"

namespace engine {

// The calendar time of the world outside the game, in UTC: what daily features (the sign-in,
// the daily missions) count their days by. The game reads it through Current(): the machine's
// clock unless another was put in its place (a test, the --clock flag, the driver's clock
// command).
class UtcClock {
  public:
    virtual ~UtcClock() = default;
    virtual UtcSeconds Now() const = 0;

    static const UtcClock& Current();
    static UtcSeconds NowUtc() { return Current().Now(); }

    // Makes `clock` the one the game reads; null puts the machine's clock back.
    static void Use(std::unique_ptr<UtcClock> clock);
    // Sets now to `now`: from here the clock runs on with the game's real-time clock
    // (Time::unscaledTime), so headless it advances with the driver's fixed steps.
    static void SetNow(UtcSeconds now);
};

// The machine's clock.
class SystemUtcClock : public UtcClock {
  public:
    UtcSeconds Now() const override;
};

// A clock set to a moment that runs on with the game's real-time clock.
class SetUtcClock : public UtcClock {
  public:
    explicit SetUtcClock(UtcSeconds now);
    UtcSeconds Now() const override;

  private:
    UtcSeconds start_;
    float startedAt_;  // Time::unscaledTime when set
};

}  // namespace engine
