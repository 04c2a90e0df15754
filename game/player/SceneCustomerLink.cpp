/*
 * Carries the steps of a hand-over or a put-down into the state fields of customers, beds and
 * waiters, which their own classes then act on. The preprocessor picks one of two sets of bodies:
 * with the customer headers present the fields are changed, otherwise the queries answer no and
 * just the transform and collider work remains. Each method looks its components up anew on the
 * object it is given and skips what it doesn't find, so the link holds no state of its own.
 */
#include "game/player/SceneCustomerLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

// The customers, beds and waiters come with their own subsystem; until their classes are in the
// game, carried animals are only put on the floor and no bed is ever served.
#if __has_include("game/customers/Customer.h") && __has_include("game/customers/ResetControl.h")
#define KEEPER_HAS_CUSTOMERS 1
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#if __has_include("game/customers/Waiter.h")
#define KEEPER_HAS_WAITERS 1
#include "game/customers/Waiter.h"
#endif
#endif

using engine::GameObject;
using engine::Transform;

namespace {

// The two overloads let a call take the result of Parent() whether that is a GameObject or a
// Transform; null passes through both.
[[maybe_unused]] Transform* AsNode(GameObject* object) {
    return object ? object->transform : nullptr;
}
[[maybe_unused]] Transform* AsNode(Transform* node) {
    return node;
}

#ifdef KEEPER_HAS_CUSTOMERS
// Climbs two levels, customer to seat to bed, so it finds a bed only while the customer is
// parented to a seat directly under the object with the ResetControl.
ResetControl* BedOf(GameObject& customer) {
    Transform* seat = customer.transform->Parent();
    Transform* bed = seat ? seat->Parent() : nullptr;
    return bed ? bed->gameObject->GetComponent<ResetControl>() : nullptr;
}
#endif

}  // namespace

#ifdef KEEPER_HAS_CUSTOMERS

CommodityType SceneCustomerLink::OpenNeed(GameObject& bed) {
    ResetControl* control = bed.GetComponent<ResetControl>();
    return control ? control->commodityType : CommodityType::NULL_;
}

bool SceneCustomerLink::WaitsForGoods(GameObject& customer) {
    Customer* c = customer.GetComponent<Customer>();
    return c && c->states == CustomerStates::WaitingGoods;
}

// Closes both sides of the match: afterwards OpenNeed gives NULL_ for this bed and WaitsForGoods
// gives false for this customer, so the same pair can't be matched twice.
void SceneCustomerLink::BeginHandOver(GameObject& bed, GameObject& customer) {
    if (ResetControl* control = bed.GetComponent<ResetControl>())
        control->commodityType = CommodityType::NULL_;
    if (Customer* c = customer.GetComponent<Customer>()) c->states = CustomerStates::CheckTheGoods;
}

void SceneCustomerLink::FreeBed(GameObject& bed) {
    if (ResetControl* control = bed.GetComponent<ResetControl>()) {
        control->resetStates = ReseStates::NoOne;
        control->waiterResetStates = WaiterResetStates::No;
    }
}

// The bed is found through the hierarchy, so the customer must still be seated; otherwise nothing
// is received.
void SceneCustomerLink::ReceiveGoods(GameObject& customer) {
    Customer* c = customer.GetComponent<Customer>();
    ResetControl* bed = BedOf(customer);
    if (c && bed) c->ReceiveTheGoods(AsNode(bed->Parent()));
}

void SceneCustomerLink::ReleaseWaiter(GameObject& customer) {
    Customer* c = customer.GetComponent<Customer>();
    if (!c || c->isWaiter != IsWaiter::Yes) return;
    // Cleared first, so a second call for the same customer returns above and leaves the waiter's
    // new state alone.
    c->isWaiter = IsWaiter::No;
#ifdef KEEPER_HAS_WAITERS
    if (Waiter* w = c->waiter) {
        // A waiter with two goods under its content node gets ReturnCargo; one with none, or
        // without that node, gets Return.
        bool carries = w->content && w->content->ChildCount() > 0;
        w->waiterStates = carries ? WaiterStates::ReturnCargo : WaiterStates::Return;
        w->isCustomer = false;
    }
#endif
}

void SceneCustomerLink::PutDown(GameObject& animal) {
    Customer* c = animal.GetComponent<Customer>();
    if (c) {
        if (c->aiPath) c->aiPath->SetEnabled(true);
        c->states = CustomerStates::ReturnWaiting;
    }
    animal.transform->SetParent(c ? AsNode(c->Parent()) : nullptr, true);
    engine::Vector3 p = animal.transform->Position();
    // Only the height changes: an animal let go at (3, 1.8, -2) stands at (3, 0, -2).
    animal.transform->SetPosition({p.x, 0, p.z});
    if (c && c->anim) c->anim->SetInteger("animation", 18);
    // Comes last, so the agent is released after the animal has its parent and floor position.
    if (c && c->ai) c->ai->SetStopped(false);
}

void SceneCustomerLink::RestoreCollider(GameObject& animal) {
    Customer* c = animal.GetComponent<Customer>();
    // A customer's own capsuleCollider field decides; the component lookup is for objects without
    // a Customer.
    engine::Collider* collider = c ? c->capsuleCollider : animal.GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(true);
}

#else

CommodityType SceneCustomerLink::OpenNeed(GameObject&) {
    return CommodityType::NULL_;
}
bool SceneCustomerLink::WaitsForGoods(GameObject&) {
    return false;
}
void SceneCustomerLink::BeginHandOver(GameObject&, GameObject&) {}
void SceneCustomerLink::FreeBed(GameObject&) {}
void SceneCustomerLink::ReceiveGoods(GameObject&) {}
void SceneCustomerLink::ReleaseWaiter(GameObject&) {}

void SceneCustomerLink::PutDown(GameObject& animal) {
    // Without a Customer there is no parent to go back to, so the animal is left with none.
    animal.transform->SetParent(nullptr, true);
    engine::Vector3 p = animal.transform->Position();
    animal.transform->SetPosition({p.x, 0, p.z});
}

void SceneCustomerLink::RestoreCollider(GameObject& animal) {
    if (auto* collider = animal.GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

#endif
