#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/CommodityType.h"
#include "game/customers/ClaimingWaiter.h"
#include "game/customers/CustomerStates.h"
#include "game/customers/WaiterStates.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine
class Customer;
class ResetControl;
class ShopState;

// A hired waiter: serves the customers of its own shop by itself. It takes one queued customer
// at random; a waiting one it carries to the first free bed or pot and seats, a seated one it
// brings its commodity from the station. Then it walks home. With nothing to do it wanders
// between hang-out spots. The keeper can take a customer over at any moment; the waiter then
// gives up (first taking back a commodity it carries) or looks for another bed.
//
// The state machine runs after every per-frame update. A state set from outside takes effect
// when the waiter reaches the place it is walking to; walking frames only animate.
class Waiter : public engine::Component, public ClaimingWaiter {
  public:
    // Agent speeds: normal and while the speed-up event runs.
    static constexpr float kWalkSpeed = 5;
    static constexpr float kFastWalkSpeed = 9;
    // Within this distance of its destination the waiter has arrived.
    static constexpr float kArrivedDistance = 0.6f;
    // Share of the remaining turn toward home taken each frame while idle.
    static constexpr float kHomeTurn = 0.3f;

    WaiterStates waiterStates = WaiterStates::Wait;
    ShopType shop = ShopType::Hospital;    // scene data
    int32_t id = 0;                        // its hire slot in its shop (scene data)
    engine::Transform* content = nullptr;  // child "Content": what it carries
    engine::Transform* tray = nullptr;     // child "tray": shown while it walks with a commodity
    engine::Animator* anim = nullptr;      // on "Mode"
    // The agent walks the object, so it is both the agent (stopped, resumed) and the path
    // follower (switched off on arrival).
    engine::NavMeshAgent* ai = nullptr;
    engine::NavMeshAgent* aiPath = nullptr;
    engine::Quaternion normalRotation;  // home rotation
    engine::Vector3 pos;                // home
    engine::GameObject* customer = nullptr;
    Customer* customerCs = nullptr;
    CustomerStates customerState = CustomerStates::GoWaiting;  // as last looked at
    IsWaiter isWaiter = IsWaiter::No;                          // as last looked at
    ResetControl* resetControl = nullptr;                      // the bed or pot of the current job
    engine::Transform* commodityPos = nullptr;   // pick point of the latest job; kept between jobs
    engine::Transform* targetPos = nullptr;      // waiting spot or stand spot of the current job
    std::vector<engine::Transform*> hangOutPos;  // scene data: at least one
    bool isCustomer = false;                     // busy with a customer

    int ExecutionOrder() const override { return -100; }

    // Reserves the first free bed of its shop and sets off to it. False when none is free: the
    // waiter then stands where it is and tries again on its next frame.
    bool Bed();
    void Wait() { waiterStates = WaiterStates::Wait; }

    // ClaimingWaiter: the keeper took the claimed customer over, or the reserved bed.
    void GiveUpCustomer() override;
    void LoseBed() override;

    // What it carries: "Customer", a commodity, or nothing.
    bool CarriesCustomer() const;
    // The commodity it carries; NULL_ when none.
    CommodityType CarriedCommodity() const;

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    ShopState* Shop() const;
    bool Arrived() const;
    void Animate(bool walking);
    void Arrive();
    void SetOff(const engine::Vector3& destination);
    void LookForWork();
    bool Qualifies(const Customer& candidate) const;
    bool HasFreeBed() const;
    void PickUp();
    void Seat();
    void Inquire();
    void TakeCargo();
    void Deliver();
    void GiveUpDelivery();
    void PutCargoBack();
    // Drops the claim on the current customer, if this waiter holds it, and stops serving it.
    void Unclaim();
    bool Claims(const Customer* c) const;
    // The commodity in `content`, or null.
    engine::GameObject* Cargo() const;
    // Out of the waiter's hands into the clinic's loose items, flight stopped, back to its pool.
    void ReturnToPool(engine::GameObject* commodity);
};
