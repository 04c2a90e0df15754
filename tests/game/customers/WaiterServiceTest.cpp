#include <algorithm>

#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/customers/Door.h"
#include "tests/game/customers/WaiterFixture.h"

namespace customertest {
namespace {

// Who served the customer the event is about (null: the keeper).
const ClaimingWaiter* ServedBy(const CustomerServed& e) {
    return e.customer->GetComponent<Customer>()->ServedBy();
}

using WS = WaiterStates;

bool Has(const std::vector<WS>& trace, WS state) {
    return std::find(trace.begin(), trace.end(), state) != trace.end();
}

// The states from the first `from` on.
std::vector<WS> From(const std::vector<WS>& trace, WS from) {
    auto at = std::find(trace.begin(), trace.end(), from);
    return {at, trace.end()};
}

class WaiterService : public WaiterFixture {
  protected:
    // A customer seated by the keeper on bed 0 before any waiter works, then the Hospital's
    // first waiter hired: it finds the seated customer as its only work.
    Customer* SeatedThenHired() {
        StartStaff({.clinic = {}, .hospital = {false, false}});
        Customer* c = FirstWaiting();
        if (!c) return nullptr;
        PickUp(c);
        Touch(Bed(0, 0));
        EXPECT_EQ(c->states, CustomerStates::WaitingGoods);
        Hire(0, 0);
        return c;
    }
    // Runs until the waiter is in `state` and has come within `distance` of where it walks.
    bool RunUntilNear(const ::Waiter* w, WS state, float distance, float limit = 30) {
        return RunUntil(
            [&] {
                return w->waiterStates == state &&
                       Flat(w->transform->Position(), w->ai->Destination()) < distance;
            },
            limit);
    }
    // The commodity the waiter carries, or null.
    static GameObject* CargoOf(const ::Waiter* w) {
        return w->CarriedCommodity() != CommodityType::NULL_ ? w->content->GetChild(0)->gameObject
                                                             : nullptr;
    }
    // The keeper, carrying what `c` needs, steps within reach of its bed: the commodity flies.
    void KeeperServes(Customer* c, int bed) {
        KeeperCarries(NeedOf(c));
        KeeperBeside(BedControl(0, bed));
    }
};

TEST_F(WaiterService, CarriesAQueuedCustomerToABedBringsItsNeedAndTheCustomerPays) {
    StartStaff();
    ::Waiter* w = WaiterOf(0, 0);
    Customer* c = FirstWaiting();
    ASSERT_NE(c, nullptr);
    ResetControl* bed = BedControl(0, 0);
    bool carriedTheCustomer = false, broughtTheNeed = false, trayShown = false;
    bool reservedWhileCarrying = true;
    GameObject* cargo = nullptr;
    std::vector<const ClaimingWaiter*> servedBy;
    auto served = GameEvents::Of(scene)->Subscribe<CustomerServed>([&](const CustomerServed& e) {
        servedBy.push_back(e.customer->GetComponent<Customer>()->ServedBy());
    });
    auto trace = Trace(w, [&] {
        if (w->waiterStates == WS::Go) {
            carriedTheCustomer |= w->CarriesCustomer();
            reservedWhileCarrying &= bed->IsReservedBy(w);
        }
        if (w->waiterStates == WS::DeliverGoods && w->CarriedCommodity() == NeedOf(c)) {
            broughtTheNeed = true;
            cargo = w->content->GetChild(0)->gameObject;
            trayShown |= w->tray->gameObject->ActiveSelf();
        }
        return c->states == CustomerStates::Leave && w->waiterStates == WS::Wait;
    });
    EXPECT_EQ(From(trace, WS::Hug),
              (std::vector<WS>{WS::Hug, WS::Go, WS::Inquiry, WS::TakeCargo, WS::DeliverGoods,
                               WS::Return, WS::ReadyWait, WS::Wait}));
    EXPECT_TRUE(carriedTheCustomer);
    EXPECT_TRUE(reservedWhileCarrying);
    EXPECT_TRUE(broughtTheNeed);
    EXPECT_TRUE(trayShown) << "the tray shows while it walks with a commodity";
    ASSERT_NE(cargo, nullptr);
    EXPECT_FALSE(cargo->ActiveSelf()) << "the handed-over commodity is back in its pool";
    EXPECT_EQ(CoinsOn(0), 4) << "the customer paid";
    EXPECT_EQ(servedBy, std::vector<const ClaimingWaiter*>{w}) << "served by the waiter";
    EXPECT_TRUE(bed->IsFree());
    EXPECT_FALSE(w->isCustomer);
    EXPECT_EQ(c->isWaiter, IsWaiter::No);
    EXPECT_LT(Flat(w->transform->Position(), w->pos), Waiter::kArrivedDistance) << "home again";
    EXPECT_FALSE(w->tray->gameObject->ActiveSelf());
}

TEST_F(WaiterService, WithAnEmptyQueueItWandersFromHangOutSpotToSpotOneTryPerArrival) {
    StartStaff({.clinic = {.hospitalCounters = 0}});
    ::Waiter* w = WaiterOf(0, 0);
    const auto& spots = w->hangOutPos;
    int hangOuts = 0;
    WS last = w->waiterStates;
    bool onlySpots = true, triedOnlyOnArrival = true;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Vector3 before = w->transform->Position();
        Vector3 wasGoingTo = w->ai->Destination();
        Run(kFrame);
        if (w->waiterStates == last) continue;
        if (w->waiterStates == WS::HangOut) {
            ++hangOuts;
            triedOnlyOnArrival &=
                last == WS::Wait && Flat(before, wasGoingTo) <= Waiter::kArrivedDistance + 0.1f;
            Vector3 to = w->ai->Destination();
            onlySpots &= std::any_of(spots.begin(), spots.end(),
                                     [&](Transform* s) { return Flat(s->Position(), to) < 0.3f; });
        }
        last = w->waiterStates;
    }
    EXPECT_GE(hangOuts, 5);
    EXPECT_TRUE(onlySpots);
    EXPECT_TRUE(triedOnlyOnArrival);
    EXPECT_FALSE(w->isCustomer);
}

// ---- The keeper steps in ----

TEST_F(WaiterService, TheKeeperPickingUpTheClaimedCustomerSendsTheWaiterHome) {
    StartStaff();
    ::Waiter* w = WaiterOf(0, 0);
    ASSERT_TRUE(RunUntilState(w, WS::Hug, 15));
    Customer* c = w->customerCs;
    // Far from it still, so the keeper is first.
    w->transform->SetPosition(w->hangOutPos.back()->Position());
    PickUp(c);
    EXPECT_EQ(c->states, CustomerStates::Hug);
    EXPECT_EQ(c->isWaiter, IsWaiter::No);
    EXPECT_FALSE(w->isCustomer);
    EXPECT_EQ(w->waiterStates, WS::Return);
    auto trace = Trace(
        w, [&] { return w->waiterStates == WS::Wait; }, 20);
    EXPECT_FALSE(Has(trace, WS::Go));
    EXPECT_EQ(c->transform->Parent(), keeper->Content()) << "the keeper keeps it";
    EXPECT_LT(Flat(w->transform->Position(), w->pos), Waiter::kArrivedDistance);
}

// The keeper serves the waiter's customer first: with nothing in its hands the waiter goes
// home; with the commodity it first takes it back to the station. The customer pays once.
struct ServedFirstCase {
    const char* what;
    WS when;
    bool takesItBack;
};

class ServedFirst : public WaiterService, public ::testing::WithParamInterface<ServedFirstCase> {};

TEST_P(ServedFirst, TheWaiterGivesUpAndTheCustomerPaysOnce) {
    const ServedFirstCase& k = GetParam();
    Customer* c = SeatedThenHired();
    ASSERT_NE(c, nullptr);
    ::Waiter* w = WaiterOf(0, 0);
    ASSERT_TRUE(RunUntilState(w, k.when, 15));
    GameObject* cargo = CargoOf(w);
    EXPECT_EQ(cargo != nullptr, k.takesItBack);
    std::vector<const ClaimingWaiter*> servedBy;
    auto served = GameEvents::Of(scene)->Subscribe<CustomerServed>(
        [&](const CustomerServed& e) { servedBy.push_back(ServedBy(e)); });
    KeeperServes(c, 0);
    Run(0.5f);
    EXPECT_EQ(c->isWaiter, IsWaiter::No);
    EXPECT_FALSE(w->isCustomer);
    KeeperAway();
    auto trace = Trace(
        w, [&] { return w->waiterStates == WS::Wait; }, 30);
    EXPECT_EQ(Has(trace, WS::ReturnCargoPos), k.takesItBack);
    EXPECT_EQ(w->CarriedCommodity(), CommodityType::NULL_);
    if (cargo) {
        EXPECT_FALSE(cargo->ActiveSelf()) << "given back: in its pool";
    }
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::Leave; }, 15));
    EXPECT_EQ(CoinsOn(0), 4);
    EXPECT_EQ(servedBy, std::vector<const ClaimingWaiter*>{nullptr}) << "served by the keeper";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ServedFirst,
    ::testing::Values(ServedFirstCase{"OnItsWayToTheStation", WS::TakeCargo, false},
                      ServedFirstCase{"CarryingTheCommodity", WS::DeliverGoods, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The keeper seats a customer of its own on the bed the waiter carries its customer to. The
// waiter turns to another free bed; with none free it holds its customer until one frees up,
// and never seats it on an occupied bed.
struct LostBedCase {
    const char* what;
    int counters;
};

class LostBed : public WaiterService, public ::testing::WithParamInterface<LostBedCase> {};

TEST_P(LostBed, TheWaiterSeatsItsCustomerOnAFreeBedOnly) {
    const LostBedCase& k = GetParam();
    StartStaff({.clinic = {.hospitalCounters = k.counters}, .hospital = {false, false}});
    Shop::CreateReplacementCustomer(ShopType::Hospital);  // one more than the wave sends
    ASSERT_TRUE(RunUntil([this] { return InState(CustomerStates::WaitingHug, 0).size() >= 2; }));
    Customer* mine = InState(CustomerStates::WaitingHug, 0).back();
    PickUp(mine);
    Hire(0, 0);
    ::Waiter* w = WaiterOf(0, 0);
    ASSERT_TRUE(RunUntilState(w, WS::Go, 30));
    Customer* theirs = w->customerCs;
    ASSERT_TRUE(w->resetControl == BedControl(0, 0));
    Touch(Bed(0, 0));
    ASSERT_EQ(SeatedOn(BedControl(0, 0)), mine);

    if (k.counters == 2) {
        EXPECT_EQ(w->waiterStates, WS::Go);
        EXPECT_TRUE(BedControl(0, 1)->IsReservedBy(w)) << "the next free bed";
        ASSERT_TRUE(RunUntil([&] { return theirs->states == CustomerStates::WaitingGoods; }, 10));
        EXPECT_EQ(SeatedOn(BedControl(0, 1)), theirs);
        return;
    }
    // No other bed: it stands still with its customer, retrying, and never seats it on the
    // keeper's customer's bed.
    Run(3);
    EXPECT_EQ(w->waiterStates, WS::Go);
    EXPECT_TRUE(w->CarriesCustomer());
    EXPECT_EQ(theirs->states, CustomerStates::Hug);
    EXPECT_EQ(SeatedOn(BedControl(0, 0)), mine);
    Vector3 standing = w->transform->Position();
    Run(1);
    EXPECT_LT(Flat(w->transform->Position(), standing), 0.01f) << "not walking anywhere";
    // The keeper serves its customer: the bed frees up and the waiter seats its own there.
    KeeperServes(mine, 0);
    Run(0.5f);
    KeeperAway();
    ASSERT_TRUE(RunUntil([&] { return theirs->states == CustomerStates::WaitingGoods; }, 10));
    EXPECT_EQ(SeatedOn(BedControl(0, 0)), theirs);
    ASSERT_TRUE(RunUntil([&] { return theirs->states == CustomerStates::Leave; }, 30))
        << "and serves it";
}

INSTANTIATE_TEST_SUITE_P(Beds, LostBed,
                         ::testing::Values(LostBedCase{"AnotherBedIsFree", 2},
                                           LostBedCase{"NoOtherBed", 1}),
                         [](const auto& info) { return std::string(info.param.what); });

// The keeper's commodity is in the air as the waiter reaches the bed, to read the need or to
// hand over its own: the waiter leaves the customer to the keeper, takes back what it carries,
// and is free for the next job.
struct RaceCase {
    const char* what;
    WS arriving;
};

class KeeperInTheAir : public WaiterService, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(KeeperInTheAir, TheWaiterLeavesTheCustomerToTheKeeperAndItPaysOnce) {
    const RaceCase& k = GetParam();
    Customer* c = SeatedThenHired();
    ASSERT_NE(c, nullptr);
    ::Waiter* w = WaiterOf(0, 0);
    // 1.2 from the stand spot at speed 5: it arrives while the commodity flies (0.35 s).
    ASSERT_TRUE(RunUntilNear(w, k.arriving, 1.2f));
    GameObject* cargo = CargoOf(w);
    KeeperServes(c, 0);
    Run(kFrame * 2);
    ASSERT_EQ(c->states, CustomerStates::CheckTheGoods) << "the keeper's commodity flies";
    ASSERT_TRUE(RunUntil([&] { return w->waiterStates != k.arriving; }, 1));
    EXPECT_EQ(c->states, CustomerStates::CheckTheGoods) << "the waiter came while it flew";
    EXPECT_FALSE(w->isCustomer);
    EXPECT_EQ(c->isWaiter, IsWaiter::No);
    KeeperAway();
    auto trace = Trace(
        w, [&] { return w->waiterStates == WS::Wait; }, 30);
    EXPECT_FALSE(Has(trace, WS::TakeCargo)) << "it fetches nothing nobody needs";
    EXPECT_EQ(Has(trace, WS::ReturnCargoPos), cargo != nullptr);
    if (cargo) {
        EXPECT_FALSE(cargo->ActiveSelf());
    }
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::Leave; }, 15));
    EXPECT_EQ(CoinsOn(0), 4) << "paid once";
    // Free again: it takes the replacement customer.
    ASSERT_TRUE(RunUntilState(w, WS::Hug, 20));
}

INSTANTIATE_TEST_SUITE_P(Arrivals, KeeperInTheAir,
                         ::testing::Values(RaceCase{"ToReadTheNeed", WS::Inquiry},
                                           RaceCase{"ToHandOver", WS::DeliverGoods}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace customertest
