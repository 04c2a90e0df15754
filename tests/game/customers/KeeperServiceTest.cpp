#include "game/core/Key.h"
#include "game/player/Commodity.h"
#include "tests/game/customers/CustomerFixture.h"
#include "tests/game/customers/FakeWaiter.h"

namespace customertest {
namespace {

// The keeper's own hand-over: a carried commodity flies to a seated customer in reach, and
// the customer's visit goes on from there.
class KeeperService : public CustomerFixture {
  protected:
    // Puts a commodity of `type` on the keeper's tray, as a station does.
    GameObject* Carry(CommodityType type) {
        const engine::Template* t = gm->commodityPrefabs[static_cast<int>(type) - 1];
        Transform* goods = ObjectPool::Instance().Spawn(t->Name(), t, {}, keeper->Content());
        goods->SetLocalPosition({0, keeper->GetCommodityHeight(goods->gameObject), 0});
        return goods->gameObject;
    }
    Customer* SeatOne(int bed) {
        Customer* c = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                auto waiting = InState(CustomerStates::WaitingHug, 0);
                c = waiting.empty() ? nullptr : waiting.front();
                return c != nullptr;
            },
            15));
        if (!c) return nullptr;
        PickUp(c);
        Touch(Bed(0, bed));
        EXPECT_EQ(c->states, CustomerStates::WaitingGoods);
        return c;
    }
    CommodityType NeedOf(const Customer* c) const {
        return static_cast<CommodityType>(c->commodityIndex + 1);
    }
    // Stands beside a bed, within the serving radius but off its collider.
    void StandBeside(int bed) {
        MoveKeeper(Bed(0, bed)->transform->Position() + Vector3{0, 0, -2});
    }
};

TEST_F(KeeperService, TheMatchingCommodityFliesToTheCustomerWhoGetsUpAndPays) {
    Start();
    Customer* c = SeatOne(0);
    ASSERT_NE(c, nullptr);
    ResetControl* bed = BedControl(0, 0);
    GameObject* goods = Carry(NeedOf(c));
    StandBeside(0);
    Run(kFrame * 2);
    EXPECT_EQ(c->states, CustomerStates::CheckTheGoods);
    EXPECT_EQ(bed->commodityType, CommodityType::NULL_);
    EXPECT_TRUE(keeper->commodityList.empty());
    Run(0.4f);
    EXPECT_FALSE(goods->ActiveSelf()) << "back in its pool";
    EXPECT_EQ(bed->resetStates, ReseStates::NoOne);
    EXPECT_EQ(Active(0).size(), 2u) << "replaced as the commodity lands";
    KeeperAway();
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::Leave; }, 10));
    EXPECT_EQ(gm->shops[0].moneyContent->ChildCount(), 4);
}

TEST_F(KeeperService, ACommodityOfAnotherNeedStaysOnTheTray) {
    Start();
    Customer* c = SeatOne(0);
    ASSERT_NE(c, nullptr);
    CommodityType other =
        NeedOf(c) == CommodityType::PILL ? CommodityType::POTION : CommodityType::PILL;
    Carry(other);
    StandBeside(0);
    // Longer than the 0.4 that a matching commodity needs to land, so a late delivery would show.
    Run(0.5f);
    EXPECT_EQ(c->states, CustomerStates::WaitingGoods);
    EXPECT_EQ(keeper->commodityList.size(), 1u);
}

TEST_F(KeeperService, AClaimingWaiterIsReleasedWhenTheKeepersCommodityLands) {
    Start();
    Customer* c = SeatOne(0);
    ASSERT_NE(c, nullptr);
    FakeWaiter waiter;
    c->isWaiter = IsWaiter::Yes;
    c->waiter = &waiter;
    Carry(NeedOf(c));
    StandBeside(0);
    Run(0.5f);
    EXPECT_EQ(c->isWaiter, IsWaiter::No);
    EXPECT_EQ(waiter.gaveUp, 1);
}

// A customer served by hand-over without the keeper's flight (as a waiter serves) sits on
// for half a second; a new customer seated meanwhile is the one the keeper serves, and the
// first one is served only once.
TEST_F(KeeperService, ANewlySeatedCustomerIsServedNotTheOneGettingUp) {
    Start({.hospitalCounters = 2});
    Customer* first = SeatOne(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntil([this] { return !InState(CustomerStates::WaitingHug, 0).empty(); }, 15));
    Customer* second = InState(CustomerStates::WaitingHug, 0).front();
    PickUp(second);
    Serve(BedControl(0, 0));
    Touch(Bed(0, 0));
    ASSERT_EQ(second->states, CustomerStates::WaitingGoods);
    ASSERT_EQ(first->states, CustomerStates::WaitingGoods) << "the first has not got up yet";
    EXPECT_EQ(SeatedOn(BedControl(0, 0)), second);
    size_t before = Active(0).size();

    Carry(NeedOf(second));
    StandBeside(0);
    Run(0.4f);
    EXPECT_NE(second->states, CustomerStates::WaitingGoods);
    EXPECT_EQ(Active(0).size(), before + 1) << "one replacement, for the second";
    KeeperAway();
    ASSERT_TRUE(RunUntil([first] { return first->states == CustomerStates::Leave; }, 10));
    ASSERT_TRUE(RunUntil([second] { return second->states == CustomerStates::Leave; }, 10));
    Run(0.6f);
    EXPECT_EQ(gm->shops[0].moneyContent->ChildCount(), 8) << "each paid once";
}

TEST_F(KeeperService, AServedCustomerIgnoresASecondHandOver) {
    Start();
    Customer* c = SeatOne(0);
    ASSERT_NE(c, nullptr);
    Transform* exit = BedControl(0, 0)->Parent();
    c->ReceiveTheGoods(exit);
    c->ReceiveTheGoods(exit);
    EXPECT_EQ(Active(0).size(), 2u) << "one replacement";
    Run(0.6f);
    EXPECT_EQ(engine::Storage::Prefs().GetInt(Key::Attend), 1);
}

}  // namespace
}  // namespace customertest
