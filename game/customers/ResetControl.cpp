#include "game/customers/ResetControl.h"

#include "engine/core/GameObject.h"
#include "game/customers/ClaimingWaiter.h"
#include "game/customers/Customer.h"
#include "game/customers/Wait.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

void ResetControl::OnCollisionEnter(engine::GameObject& other) {
    if (other.tag != "Player" || resetStates == ReseStates::Someone) return;
    PlayerManager* keeper = PlayerManager::Instance();
    // The topmost carried animal, the one picked up last. A waiter's reservation does not
    // keep the keeper out.
    if (engine::GameObject* top = keeper ? keeper->TopCustomer() : nullptr) Drop(top);
}

void ResetControl::Drop(engine::GameObject* customerObject) {
    Customer* customer = customerObject ? customerObject->GetComponent<Customer>() : nullptr;
    if (!customer || transform->ChildCount() == 0) return;
    engine::Transform* seat = transform->GetChild(0);
    customerObject->transform->SetParent(seat, true);
    // A served customer may still sit here for half a second before it gets up: the new one
    // goes in front, so the seat's child 0 is always the customer whose need is open.
    customerObject->transform->SetAsFirstSibling();
    customerObject->transform->SetLocalPosition({});
    customerObject->transform->SetLocalScale(engine::Vector3::One());

    if (PlayerManager* keeper = PlayerManager::Instance()) keeper->RemoveCustomer(customerObject);
    customer->states = CustomerStates::WaitingGoods;
    // The waiting spot is released at seating, not at pick-up.
    if (customer->s)
        if (Wait* spot = customer->s->gameObject->GetComponent<Wait>())
            spot->state = WaitStates::No;
    resetStates = ReseStates::Someone;
    commodityType = static_cast<CommodityType>(customer->commodityIndex + 1);
    AudioManager::TryPlaySound("GetEnergy");
    customer->ShowNeed();

    if (waiterResetStates == WaiterResetStates::Yes && customer->isWaiter == IsWaiter::No && waiter)
        waiter->LoseBed();
}

bool ResetControl::Reserve(ClaimingWaiter* by) {
    if (!IsFree()) return false;
    waiter = by;
    waiterResetStates = WaiterResetStates::Yes;
    ++reservations_;
    return true;
}

void ResetControl::ReleaseReservation(const ClaimingWaiter* by) {
    if (IsReservedBy(by)) waiterResetStates = WaiterResetStates::No;
}

void ResetControl::BeginHandOver() {
    commodityType = CommodityType::NULL_;
    reservationsAtHandOver_ = reservations_;
}

void ResetControl::EndHandOver() {
    resetStates = ReseStates::NoOne;
    if (reservations_ == reservationsAtHandOver_) waiterResetStates = WaiterResetStates::No;
}
