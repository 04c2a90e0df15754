#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/customers/Waiter.h"
#include "game/customers/WaiterManager.h"
#include "game/player/Commodity.h"
#include "tests/game/customers/CustomerFixture.h"

namespace customertest {

// Which waiters a test's clinic starts with hired, besides its counters.
struct StaffSetup {
    ClinicSetup clinic;
    std::vector<bool> hospital{true, false};  // WaiterOne
    std::vector<bool> bathe{false, false};    // WaiterTwo
};

// The test clinic with hired waiters: each shop's two hire slots stand at home at the front
// of the shop, with two hang-out spots further in.
class WaiterFixture : public CustomerFixture {
  protected:
    void StartStaff(const StaffSetup& setup = {}) {
        engine::Storage::Save().SetBoolArray(Key::WaiterOne, setup.hospital);
        engine::Storage::Save().SetBoolArray(Key::WaiterTwo, setup.bathe);
        Start(setup.clinic);
    }

    // Hires a waiter during play, as its hire button does, with just enough gold.
    void Hire(int shopId, int slot) {
        gm->AddGoldCoinNum(gm->shops[shopId].waiterPrice[slot] - gm->GoldCoinNum());
        WaiterManager::Instance()->InitWaiterDialogData(shopId);
        WaiterManager::Instance()->HireWaiter(slot);
    }
    ::Waiter* WaiterOf(int shopId, int id) const {
        return gm->shops[shopId].waiter[id]->GetComponent<::Waiter>();
    }
    // Runs until waiter `w` is in `state`; false when it never got there in `limit` seconds.
    bool RunUntilState(const ::Waiter* w, WaiterStates state, float limit = 30) {
        return RunUntil([w, state] { return w->waiterStates == state; }, limit);
    }
    // Every state the waiter passes through until `done` holds (or `limit` seconds), each
    // change once.
    std::vector<WaiterStates> Trace(const ::Waiter* w, const std::function<bool()>& done,
                                    float limit = 60) {
        std::vector<WaiterStates> seen{w->waiterStates};
        RunUntil(
            [&] {
                if (w->waiterStates != seen.back()) seen.push_back(w->waiterStates);
                return done();
            },
            limit);
        return seen;
    }

    static float Flat(const Vector3& a, const Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // The queued customer waiting at spot `spot` of shop `shopId`, or null.
    Customer* WaitingAt(int shopId, int spot) const {
        for (Customer* c : InState(CustomerStates::WaitingHug, shopId))
            if (c->s == Spot(shopId, spot)->transform) return c;
        return nullptr;
    }
    Customer* FirstWaiting(int shopId = 0) {
        Customer* c = nullptr;
        RunUntil(
            [&] {
                auto waiting = InState(CustomerStates::WaitingHug, shopId);
                c = waiting.empty() ? nullptr : waiting.front();
                return c != nullptr;
            },
            15);
        return c;
    }
    CommodityType NeedOf(const Customer* c) const {
        return static_cast<CommodityType>(c->commodityIndex + 1);
    }
    // Puts a commodity of `type` on the keeper's tray, as a station does.
    GameObject* KeeperCarries(CommodityType type) {
        const engine::Template* t = gm->commodityPrefabs[static_cast<int>(type) - 1];
        Transform* goods = ObjectPool::Instance().Spawn(t->Name(), t, {}, keeper->Content());
        goods->SetLocalPosition({0, keeper->GetCommodityHeight(goods->gameObject), 0});
        if (auto* c = goods->gameObject->GetComponent<Commodity>()) c->type = type;
        return goods->gameObject;
    }
    // Stands the keeper within serving reach of a bed, off its collider.
    void KeeperBeside(ResetControl* bed) {
        MoveKeeper(bed->transform->Position() + Vector3{0, 0, -2});
    }
    // How many coins have been paid onto a shop's table so far.
    int CoinsOn(int shopId) const { return MoneyTable(shopId)->content->ChildCount(); }
};

}  // namespace customertest
