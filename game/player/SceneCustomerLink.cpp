#include "game/player/SceneCustomerLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"

using engine::GameObject;
using engine::Transform;

namespace {

// The bed or pot a customer sits on: the parent of its seat node.
ResetControl* BedOf(GameObject& customer) {
    Transform* seat = customer.transform->Parent();
    Transform* bed = seat ? seat->Parent() : nullptr;
    return bed ? bed->gameObject->GetComponent<ResetControl>() : nullptr;
}

}  // namespace

CommodityType SceneCustomerLink::OpenNeed(GameObject& bed) {
    ResetControl* control = bed.GetComponent<ResetControl>();
    return control ? control->commodityType : CommodityType::NULL_;
}

bool SceneCustomerLink::WaitsForGoods(GameObject& customer) {
    Customer* c = customer.GetComponent<Customer>();
    return c && c->states == CustomerStates::WaitingGoods;
}

void SceneCustomerLink::BeginHandOver(GameObject& bed, GameObject& customer) {
    if (ResetControl* control = bed.GetComponent<ResetControl>()) control->BeginHandOver();
    if (Customer* c = customer.GetComponent<Customer>()) c->states = CustomerStates::CheckTheGoods;
}

void SceneCustomerLink::FreeBed(GameObject& bed) {
    if (ResetControl* control = bed.GetComponent<ResetControl>()) control->EndHandOver();
}

void SceneCustomerLink::ReceiveGoods(GameObject& customer) {
    Customer* c = customer.GetComponent<Customer>();
    ResetControl* bed = BedOf(customer);
    if (c && bed) c->ReceiveTheGoods(bed->Parent());
}

void SceneCustomerLink::ReleaseWaiter(GameObject& customer) {
    if (Customer* c = customer.GetComponent<Customer>()) c->ReleaseWaiter();
}

void SceneCustomerLink::PutDown(GameObject& animal) {
    if (Customer* c = animal.GetComponent<Customer>()) {
        c->PutDown();
        return;
    }
    // Not a customer (nothing else should ride in the keeper's arms): leave it on the floor.
    animal.transform->SetParent(nullptr, true);
    engine::Vector3 p = animal.transform->Position();
    animal.transform->SetPosition({p.x, 0, p.z});
}

void SceneCustomerLink::RestoreCollider(GameObject& animal) {
    Customer* c = animal.GetComponent<Customer>();
    // Only an animal still on its way back or waiting again is touched: a waiter may have
    // picked it up or seated it since, and it must not be pickable in its arms or on a bed.
    if (c && c->states != CustomerStates::ReturnWaiting && c->states != CustomerStates::WaitingHug)
        return;
    engine::Collider* collider = c ? c->capsuleCollider : animal.GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(true);
}
