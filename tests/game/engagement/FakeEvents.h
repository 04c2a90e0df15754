#pragma once

#include "game/engagement/RunningEvents.h"

// Stands in for the random events while it lives: the test switches the effects on and off.
class FakeEvents : public RunningEvents::Source {
  public:
    bool speedUp = false;
    bool doubleIncome = false;

    FakeEvents() { RunningEvents::Install(this); }
    ~FakeEvents() override { RunningEvents::Uninstall(this); }
    FakeEvents(const FakeEvents&) = delete;
    FakeEvents& operator=(const FakeEvents&) = delete;

    bool SpeedUp() const override { return speedUp; }
    bool DoubleIncome() const override { return doubleIncome; }
};
