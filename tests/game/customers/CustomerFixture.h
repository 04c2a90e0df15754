#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Key.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#include "game/customers/Shop.h"
#include "game/customers/Table.h"
#include "game/customers/Wait.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace customertest {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vector3;

// Which counters a test's clinic starts with, restored as unlocked (so they are registered when
// created), and whether the Bathe shop is open.
struct ClinicSetup {
    int hospitalCounters = 1;
    int batheCounters = 0;
    bool batheOpen = false;
};

// The test clinic with its customers: each shop has three spawn points, four waiting spots
// (three with seats), a till, a money table with four slots, a service desk and counters 0 to 2
// in a row in its area 0. Time runs in frames of 1/60 s.
class CustomerFixture : public testsupport::ClinicTest {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void Start(const ClinicSetup& setup = {}) {
        // Counters not unlocked stay as the layout has them, but the Hospital's first two are
        // offered, not open.
        std::vector<int32_t> hospital(8, 0), bathe(8, 0);
        for (int i = 0; i < 8; ++i) {
            hospital[i] = i < setup.hospitalCounters ? 2 : i < 2 ? 1 : 0;
            bathe[i] = i < setup.batheCounters ? 2 : 0;
        }
        StoreProgress(Key::CounterOne, hospital);
        StoreProgress(Key::CounterTwo, bathe);
        if (setup.batheOpen) {
            engine::Storage::Save().SetBoolArray(Key::Shop, {true, true});
            StoreProgress(Key::AreaTwo, {2, 0, 0, 0, 0});
        }
        StartClinic();
    }

    // ---- The keeper ----

    void KeeperAway() { KeeperHome(); }
    // Walks onto the customer and stays until the fill has run.
    void PickUp(Customer* c) {
        MoveKeeper(c->transform->Position());
        Run(0.7f);
        KeeperAway();
        Run(0.1f);
    }
    // Touches a bed, a pot or a table: the keeper stands on it (contacts begin), then steps away.
    void Touch(GameObject* furniture) {
        MoveKeeper(furniture->transform->Position());
        Run(0.1f);
        KeeperAway();
        Run(0.1f);
    }

    // ---- Scene queries ----

    std::vector<Customer*> Active(int shopIndex = -1) const {
        std::vector<Customer*> out;
        for (Customer* c : scene->FindObjectsOfType<Customer>())
            if (shopIndex < 0 || c->index == shopIndex) out.push_back(c);
        return out;
    }
    std::vector<Customer*> InState(CustomerStates state, int shopIndex = -1) const {
        std::vector<Customer*> out;
        for (Customer* c : Active(shopIndex))
            if (c->states == state) out.push_back(c);
        return out;
    }
    GameObject* Counter(int shopId, int counter) const {
        return Find(clinic.CounterPath(shopId, counter));
    }
    GameObject* Bed(int shopId, int counter) const { return Find(clinic.BedPath(shopId, counter)); }
    ResetControl* BedControl(int shopId, int counter) const {
        return Bed(shopId, counter)->GetComponent<ResetControl>();
    }
    Wait* Spot(int shopId, int i) const { return gm->shops[shopId].customerPos[i]; }
    Table* MoneyTable(int shopId) const {
        return Find(clinic.ShopPath(shopId) + "/Mode/MoneyTable")->GetComponent<Table>();
    }
    GameObject* ShopContent(int shopId) const { return Find(clinic.ShopPath(shopId) + "/Mode"); }

    // The customer on a bed's seat node: child 0 (a served one stays there for 0.5 s more).
    static Customer* SeatedOn(ResetControl* bed) {
        // Child 0 is the seat because BuildShop adds it to the bed first. An empty seat gives
        // null.
        Transform* seat = bed->transform->GetChild(0);
        return seat->ChildCount() > 0 ? seat->GetChild(0)->gameObject->GetComponent<Customer>()
                                      : nullptr;
    }
    // The keeper's side of a hand-over once the commodity has landed (a waiter's hand-over
    // does the same without the flight).
    void Serve(ResetControl* bed) {
        // Needs a seated customer, since an empty bed gives null here. The bed is then cleared
        // before ReceiveTheGoods, so the replacement sent in by that call meets a bed that is
        // already free.
        GameObject* seated = SeatedOn(bed)->gameObject;
        bed->commodityType = CommodityType::NULL_;
        bed->resetStates = ReseStates::NoOne;
        bed->waiterResetStates = WaiterResetStates::No;
        seated->GetComponent<Customer>()->ReceiveTheGoods(bed->Parent());
    }
    // Seats a customer directly on a bed, as a waiter does once it carries it there.
    void SeatDirectly(Customer* c, ResetControl* bed) {
        c->AiCreateCommodity(keeper->Content());
        bed->Drop(c->gameObject);
    }
};

}  // namespace customertest
