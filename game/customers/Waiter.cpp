#include "game/customers/Waiter.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/core/ShopState.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#include "game/engagement/RunningEvents.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The bed or pot a seated customer sits on: the parent of its seat node.
ResetControl* BedOf(const Customer& c) {
    Transform* seat = c.transform->Parent();
    Transform* bed = seat ? seat->Parent() : nullptr;
    return bed ? bed->gameObject->GetComponent<ResetControl>() : nullptr;
}

// A counter's bed or pot: child 0 of its child 0.
ResetControl* BedOfCounter(const GameObject* counter) {
    Transform* mode =
        counter && counter->transform->ChildCount() > 0 ? counter->transform->GetChild(0) : nullptr;
    Transform* bed = mode && mode->ChildCount() > 0 ? mode->GetChild(0) : nullptr;
    return bed ? bed->gameObject->GetComponent<ResetControl>() : nullptr;
}

// Where a waiter stops at a bed: its child 1.
Transform* StandSpotOf(const ResetControl* bed) {
    return bed && bed->transform->ChildCount() > 1 ? bed->transform->GetChild(1) : nullptr;
}

bool IsCustomer(const Transform* t) {
    return t->gameObject->tag == "Customer";
}

}  // namespace

// ---- Creation ----

void Waiter::Awake() {
    content = transform->Find("Content");
    tray = transform->Find("tray");
    if (Transform* mode = transform->Find("Mode"))
        anim = mode->gameObject->GetComponent<engine::Animator>();
    ai = gameObject->GetComponent<engine::NavMeshAgent>();
    aiPath = ai;
    normalRotation = transform->Rotation();
    pos = transform->Position();
    if (tray) tray->gameObject->SetActive(false);
    waiterStates = WaiterStates::Wait;

    // Every waiter is in the scene from the start; the ones not hired stay hidden until hired.
    const std::vector<bool>* hired =
        Save::instance ? Save::instance->WaiterSlots(static_cast<int>(shop)) : nullptr;
    bool isHired = hired && id >= 0 && static_cast<size_t>(id) < hired->size() && (*hired)[id];
    if (!isHired) gameObject->SetActive(false);
}

void Waiter::Start() {
    // The agent walks once it is switched on, which comes after every creation step.
    if (ai) ai->SetDestination(pos);
}

ShopState* Waiter::Shop() const {
    return ShopState::Of(shop);
}

// ---- Every frame, after the per-frame updates ----

void Waiter::LateUpdate() {
    if (!ai) return;
    ai->speed = RunningEvents::SpeedUp() ? kFastWalkSpeed : kWalkSpeed;
    if (!Arrived()) {
        Animate(true);
        return;
    }
    Animate(false);
    ai->SetStopped(true);
    aiPath->SetEnabled(false);
    Arrive();
}

bool Waiter::Arrived() const {
    Vector3 here = transform->Position(), there = ai->Destination();
    return std::hypot(here.x - there.x, here.z - there.z) <= kArrivedDistance;
}

void Waiter::Animate(bool walking) {
    bool loaded = content && content->ChildCount() > 0;
    bool showTray = walking && loaded && !IsCustomer(content->GetChild(0));
    if (anim) anim->SetTrigger(!walking ? "Idle" : loaded ? "WalkHug" : "Walk");
    if (tray && tray->gameObject->ActiveSelf() != showTray) tray->gameObject->SetActive(showTray);
}

void Waiter::Arrive() {
    switch (waiterStates) {
        case WaiterStates::Wait:
            transform->SetRotation(
                engine::Quaternion::Nlerp(transform->Rotation(), normalRotation, kHomeTurn));
            if (!isCustomer) LookForWork();
            break;
        case WaiterStates::HangOut:
        case WaiterStates::ReadyWait:
            waiterStates = WaiterStates::Wait;
            break;
        case WaiterStates::Hug:
            PickUp();
            break;
        case WaiterStates::Go:
            Seat();
            break;
        case WaiterStates::Inquiry:
            Inquire();
            break;
        case WaiterStates::TakeCargo:
            TakeCargo();
            break;
        case WaiterStates::DeliverGoods:
            Deliver();
            break;
        case WaiterStates::Return:
            SetOff(pos);
            waiterStates = WaiterStates::ReadyWait;
            break;
        case WaiterStates::ReturnCargo:
            GiveUpDelivery();
            break;
        case WaiterStates::ReturnCargoPos:
            PutCargoBack();
            break;
    }
}

void Waiter::SetOff(const Vector3& destination) {
    aiPath->SetEnabled(true);
    ai->SetDestination(destination);
    ai->SetStopped(false);
}

// ---- Looking for work ----

void Waiter::LookForWork() {
    ShopState* state = Shop();
    if (state && !state->customer.empty()) {
        // One customer, drawn at random, is looked at per try.
        int pick = engine::Random::Range(0, static_cast<int>(state->customer.size()));
        customer = state->customer[pick];
        customerCs = customer ? customer->GetComponent<Customer>() : nullptr;
        if (customerCs) {
            customerState = customerCs->states;
            isWaiter = customerCs->isWaiter;
            isCustomer = Qualifies(*customerCs);
        }
    }
    if (!isCustomer) {
        if (hangOutPos.empty()) return;
        SetOff(
            hangOutPos[engine::Random::Range(0, static_cast<int>(hangOutPos.size()))]->Position());
        waiterStates = WaiterStates::HangOut;
        return;
    }
    // The check and the claim happen in this one call: no other waiter can claim in between.
    customerCs->waiter = this;
    customerCs->isWaiter = IsWaiter::Yes;
    if (customerState == CustomerStates::WaitingHug) {
        waiterStates = WaiterStates::Hug;
        targetPos = customerCs->s;
    } else {
        waiterStates = WaiterStates::Inquiry;
        targetPos = StandSpotOf(BedOf(*customerCs));
    }
    SetOff(targetPos->Position());
}

bool Waiter::Qualifies(const Customer& c) const {
    if (c.isWaiter != IsWaiter::No) return false;
    switch (c.states) {
        case CustomerStates::WaitingHug:
            // Only while a bed is free: a waiter holding a customer with nowhere to seat it
            // would stand idle, and with every waiter so the shop would stop for good.
            return c.s && HasFreeBed();
        case CustomerStates::WaitingGoods: {
            const ResetControl* bed = BedOf(c);
            return bed && bed->commodityType != CommodityType::NULL_ && StandSpotOf(bed);
        }
        default:
            return false;
    }
}

bool Waiter::HasFreeBed() const {
    if (ShopState* state = Shop())
        for (GameObject* counter : state->shopPosList)
            if (ResetControl* bed = BedOfCounter(counter); bed && bed->IsFree()) return true;
    return false;
}

bool Waiter::Claims(const Customer* c) const {
    return c && c->isWaiter == IsWaiter::Yes && c->waiter == this;
}

void Waiter::Unclaim() {
    if (Claims(customerCs)) {
        customerCs->isWaiter = IsWaiter::No;
        customerCs->waiter = nullptr;
    }
    isCustomer = false;
}

// ---- A queued customer: pick it up and carry it to a bed ----

void Waiter::PickUp() {
    bool inArms = customerCs && customerCs->transform->Parent() == content;
    if (!inArms) {
        if (!Claims(customerCs) || customerCs->states != CustomerStates::WaitingHug) {
            Unclaim();
            waiterStates = WaiterStates::Return;
            return;
        }
        customerCs->AiCreateCommodity(content);
    }
    Bed();
}

bool Waiter::Bed() {
    if (ShopState* state = Shop())
        for (GameObject* counter : state->shopPosList) {
            ResetControl* bed = BedOfCounter(counter);
            Transform* stand = StandSpotOf(bed);
            if (!stand || !bed->Reserve(this)) continue;
            resetControl = bed;
            targetPos = stand;
            SetOff(stand->Position());
            waiterStates = WaiterStates::Go;
            return true;
        }
    // No bed is free: it holds its customer where it stands and tries again on the next frame
    // it arrives, which is the next frame. It never keeps a bed it does not hold.
    resetControl = nullptr;
    if (ai) {
        ai->SetDestination(transform->Position());
        ai->SetStopped(false);
    }
    return false;
}

void Waiter::Seat() {
    if (!customerCs || customerCs->transform->Parent() != content) {
        // Nothing in its arms to seat.
        if (resetControl) resetControl->ReleaseReservation(this);
        Unclaim();
        waiterStates = WaiterStates::Return;
        return;
    }
    // The keeper may have taken the bed on the way: then it looks for another, every frame.
    if (!resetControl || !resetControl->IsReservedBy(this) ||
        resetControl->resetStates != ReseStates::NoOne) {
        Bed();
        return;
    }
    resetControl->Drop(customer);
    waiterStates = WaiterStates::Inquiry;
}

void Waiter::LoseBed() {
    // Only a waiter on its way to seat its customer holds a reservation it can lose.
    if (waiterStates != WaiterStates::Go || !CarriesCustomer()) return;
    if (aiPath) aiPath->SetEnabled(false);
    if (ai) ai->SetStopped(true);
    Bed();
}

// ---- A seated customer: fetch its commodity and hand it over ----

void Waiter::Inquire() {
    ResetControl* bed = customerCs ? BedOf(*customerCs) : nullptr;
    resetControl = bed;
    // The keeper's commodity may be on its way, or the customer served: nothing to fetch.
    if (!bed || !Claims(customerCs) || customerCs->states != CustomerStates::WaitingGoods ||
        bed->commodityType == CommodityType::NULL_) {
        Unclaim();
        waiterStates = WaiterStates::Return;
        return;
    }
    ShopState* state = Shop();
    Transform* pickPoint = state ? state->PickPoint(bed->commodityType) : nullptr;
    if (!pickPoint) {
        Unclaim();
        waiterStates = WaiterStates::Return;
        return;
    }
    commodityPos = pickPoint;
    SetOff(commodityPos->Position());
    waiterStates = WaiterStates::TakeCargo;
}

void Waiter::TakeCargo() {
    Transform* station = commodityPos ? commodityPos->Parent() : nullptr;
    CommodityControl* control =
        station ? station->gameObject->GetComponent<CommodityControl>() : nullptr;
    // Never more than one commodity at a time.
    if (control && content && !Cargo()) control->Pick(content);
    if (targetPos) SetOff(targetPos->Position());
    waiterStates = WaiterStates::DeliverGoods;
}

void Waiter::Deliver() {
    GameObject* cargo = Cargo();
    if (!cargo) {
        Unclaim();
        waiterStates = WaiterStates::Return;
        return;
    }
    // The keeper may have served the customer first, or have its commodity in the air: the
    // waiter then takes its own back instead of handing over a second one.
    bool wanted = Claims(customerCs) && customerCs->states == CustomerStates::WaitingGoods &&
                  resetControl && BedOf(*customerCs) == resetControl &&
                  resetControl->commodityType != CommodityType::NULL_;
    if (!wanted) {
        Unclaim();
        GiveUpDelivery();
        return;
    }
    GameManager* gm = GameManager::Instance();
    cargo->transform->SetParent(gm ? gm->Content() : nullptr, true);
    customerCs->ReceiveTheGoods(resetControl->Parent(), this);
    ReturnToPool(cargo);
    Unclaim();
    resetControl->commodityType = CommodityType::NULL_;
    resetControl->resetStates = ReseStates::NoOne;
    resetControl->waiterResetStates = WaiterResetStates::No;
    customer = nullptr;
    customerCs = nullptr;
    waiterStates = WaiterStates::Return;
}

void Waiter::GiveUpDelivery() {
    if (resetControl) resetControl->ReleaseReservation(this);
    customer = nullptr;
    customerCs = nullptr;
    if (commodityPos) SetOff(commodityPos->Position());
    waiterStates = WaiterStates::ReturnCargoPos;
}

void Waiter::PutCargoBack() {
    if (GameObject* cargo = Cargo()) ReturnToPool(cargo);
    waiterStates = WaiterStates::Return;
}

void Waiter::GiveUpCustomer() {
    // A customer in its arms has its trigger off and cannot be taken over: the job goes on.
    if (CarriesCustomer()) {
        if (customerCs) {
            customerCs->isWaiter = IsWaiter::Yes;
            customerCs->waiter = this;
        }
        return;
    }
    isCustomer = false;
    waiterStates = Cargo() ? WaiterStates::ReturnCargo : WaiterStates::Return;
}

// ---- What it carries ----

GameObject* Waiter::Cargo() const {
    if (!content) return nullptr;
    for (int i = content->ChildCount() - 1; i >= 0; --i) {
        Transform* child = content->GetChild(i);
        if (!IsCustomer(child) && child->gameObject->GetComponent<Commodity>())
            return child->gameObject;
    }
    return nullptr;
}

bool Waiter::CarriesCustomer() const {
    if (content)
        for (Transform* child : content->Children())
            if (IsCustomer(child)) return true;
    return false;
}

CommodityType Waiter::CarriedCommodity() const {
    GameObject* cargo = Cargo();
    const Commodity* c = cargo ? cargo->GetComponent<Commodity>() : nullptr;
    return c ? c->type : CommodityType::NULL_;
}

void Waiter::ReturnToPool(GameObject* commodity) {
    GameManager* gm = GameManager::Instance();
    commodity->transform->SetParent(gm ? gm->Content() : nullptr, true);
    // Its flight from the station may still be running: the pool must hand out a still object.
    engine::TransformTweens::Kill(commodity->transform);
    ObjectPool::Instance().UnSpawn(commodity);
}
