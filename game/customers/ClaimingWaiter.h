#pragma once

// The waiter that has claimed a customer or reserved a bed, as the customer and the bed see it
// (Customer::waiter, ResetControl::waiter). Waiters implement it. While no waiter claims or
// reserves anything, both pointers stay null and nothing is asked.
class ClaimingWaiter {
  public:
    virtual ~ClaimingWaiter() = default;

    // The keeper picked up or served the customer this waiter had claimed: the waiter gives the
    // job up and sets off home, first taking back a commodity it carries, and is free again.
    virtual void GiveUpCustomer() = 0;
    // The keeper seated a customer of its own on the bed this waiter had reserved: the waiter
    // stops where it is and looks for another free bed.
    virtual void LoseBed() = 0;
};
