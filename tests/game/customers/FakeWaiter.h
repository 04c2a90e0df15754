#pragma once

#include "game/customers/ClaimingWaiter.h"

namespace customertest {

// Stands in for a waiter: counts what the customers and beds ask of it.
class FakeWaiter : public ClaimingWaiter {
  public:
    int gaveUp = 0;
    int lostBed = 0;

    void GiveUpCustomer() override { ++gaveUp; }
    void LoseBed() override { ++lostBed; }
};

}  // namespace customertest
