#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/CommodityType.h"

namespace engine {
class Transform;
}
class ClaimingWaiter;

enum class ReseStates : int32_t { NoOne = 0, Someone = 1 };
enum class WaiterResetStates : int32_t { No = 0, Yes = 1 };

// A bed or bath pot: seats the customers the keeper or a waiter brings, and records what the
// seated customer needs, whether it is occupied and whether a waiter has reserved it.
//
// Children: 0 the seat node (the seated customer is its child 0), 1 the stand spot where a
// waiter stops.
class ResetControl : public engine::Component {
  public:
    CommodityType commodityType = CommodityType::NULL_;  // open need; NULL_ when none
    WaiterResetStates waiterResetStates = WaiterResetStates::No;
    ClaimingWaiter* waiter = nullptr;  // the reserving waiter, while waiterResetStates is Yes
    ReseStates resetStates = ReseStates::NoOne;
    engine::Transform* parent = nullptr;  // exit node: where a served customer gets up

    engine::Transform* Parent() const { return parent; }

    // Neither occupied nor reserved.
    bool IsFree() const {
        return resetStates == ReseStates::NoOne && waiterResetStates == WaiterResetStates::No;
    }
    bool IsReservedBy(const ClaimingWaiter* by) const {
        return waiterResetStates == WaiterResetStates::Yes && waiter == by;
    }
    // Reserves the bed for `by` if it is free; true when it did. The check and the reservation
    // are one step, so two waiters never hold the same bed.
    bool Reserve(ClaimingWaiter* by);
    // Clears the reservation, but only when `by` holds it: a newer one of another waiter stays.
    void ReleaseReservation(const ClaimingWaiter* by);

    // The keeper's commodity starts flying to the seated customer, and lands: the bed is free
    // again, and loses its reservation unless a waiter reserved it while the commodity flew.
    void BeginHandOver();
    void EndHandOver();
    // Seats a customer object that the keeper or a waiter holds. Checks neither occupancy nor
    // the customer's shop: the callers do. When the keeper seats its own customer on a bed a
    // waiter reserved, that waiter looks for another (ClaimingWaiter::LoseBed); the reservation
    // stays until this customer is served.
    void Drop(engine::GameObject* customer);

  protected:
    void OnCollisionEnter(engine::GameObject& other) override;

  private:
    uint32_t reservations_ = 0;  // how many reservations were ever made
    uint32_t reservationsAtHandOver_ = 0;
};
