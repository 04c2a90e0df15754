#include "game/customers/ResetControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/customers/Customer.h"
#include "game/customers/Wait.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

void ResetControl::OnCollisionEnter(engine::GameObject& other) {
    if (other.tag != "Player" || resetStates == ReseStates::Someone) return;
    PlayerManager* keeper = PlayerManager::Instance();
    if (!keeper || keeper->customerList.empty()) return;
    // The topmost carried animal, the one picked up last. A waiter's reservation does not
    // keep the keeper out.
    Drop(keeper->customerList.back());
}

void ResetControl::Drop(engine::GameObject* customerObject) {
    Customer* customer = customerObject ? customerObject->GetComponent<Customer>() : nullptr;
    if (!customer || transform->ChildCount() == 0) return;
    engine::Transform* seat = transform->GetChild(0);
    customerObject->transform->SetParent(seat, true);
    customerObject->transform->SetLocalPosition({});
    customerObject->transform->SetLocalScale(engine::Vector3::One());

    if (PlayerManager* keeper = PlayerManager::Instance()) {
        auto& carried = keeper->customerList;
        carried.erase(std::remove(carried.begin(), carried.end(), customerObject), carried.end());
    }
    customer->states = CustomerStates::WaitingGoods;
    // The waiting spot is released at seating, not at pick-up.
    if (customer->s)
        if (Wait* spot = customer->s->gameObject->GetComponent<Wait>())
            spot->state = WaitStates::No;
    resetStates = ReseStates::Someone;
    commodityType = static_cast<CommodityType>(customer->commodityIndex + 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("GetEnergy");
    customer->ShowNeed();

    if (waiterResetStates == WaiterResetStates::Yes && customer->isWaiter == IsWaiter::No) {
        // The keeper took the bed a waiter had reserved: that waiter switches its path
        // follower off, stops its agent and looks for another bed (Waiter::Bed), once
        // waiters exist. The reservation stays until this customer is served.
    }
}
