#include <map>
#include <set>

#include "engine/tween/TransformTweens.h"
#include "game/expansion/BuildControl.h"
#include "game/player/CommodityControl.h"
#include "tests/game/customers/FakeWaiter.h"
#include "tests/game/customers/WaiterFixture.h"

namespace customertest {
namespace {

using WS = WaiterStates;

using WaiterRules = WaiterFixture;

// Both waiters of each shop work a long seeded session with more customers than beds. At no
// frame do two waiters work on one customer or hold one bed, and no bed seats two customers.
TEST_F(WaiterRules, TwoWaitersOfAShopNeverShareACustomerOrABed) {
    StartStaff({.clinic = {.hospitalCounters = 3, .batheCounters = 2, .batheOpen = true},
                .hospital = {true, true},
                .bathe = {true, true}});
    std::vector<::Waiter*> waiters;
    for (int shopId : {0, 1})
        for (int id : {0, 1}) waiters.push_back(WaiterOf(shopId, id));
    int paid = 0;
    std::set<const Customer*> paying;
    const std::vector<ResetControl*> beds = scene->FindObjectsOfType<ResetControl>(true);
    for (int frame = 0; frame < 60 * 300; ++frame) {
        if (frame % (60 * 20) == 0) {
            Shop::CreateReplacementCustomer(ShopType::Hospital);
            Shop::CreateReplacementCustomer(ShopType::Bathe);
        }
        clinic.Frame(kFrame);
        std::map<const Customer*, int> jobs;
        std::map<const ResetControl*, int> holds;
        for (::Waiter* w : waiters) {
            if (w->isCustomer && w->customerCs) ++jobs[w->customerCs];
            if (w->waiterStates == WS::Go && w->resetControl && w->resetControl->IsReservedBy(w))
                ++holds[w->resetControl];
        }
        for (auto [c, n] : jobs) ASSERT_EQ(n, 1) << "two waiters on one customer, frame " << frame;
        for (auto [b, n] : holds) ASSERT_EQ(n, 1) << "two waiters hold one bed, frame " << frame;
        for (Customer* c : Active()) {
            if (c->isWaiter == IsWaiter::Yes) {
                auto* w = static_cast<::Waiter*>(c->waiter);
                ASSERT_TRUE(w && w->customerCs == c) << "a claim no waiter works on";
            }
            if (c->states == CustomerStates::GoMoney && paying.insert(c).second) ++paid;
            if (c->states == CustomerStates::Leave) paying.erase(c);
        }
        for (ResetControl* bed : beds) {
            int seated = 0;
            for (Transform* t : bed->transform->GetChild(0)->Children())
                if (auto* c = t->gameObject->GetComponent<Customer>();
                    c && c->states == CustomerStates::WaitingGoods)
                    ++seated;
            ASSERT_LE(seated, 1) << bed->transform->Path() << ", frame " << frame;
        }
    }
    EXPECT_GT(paid, 60) << "the waiters kept both shops going";
}

// Waiters seat customers only on the counters their shop has registered: never on an offered
// one, nor on a newly unlocked one in the 2 s before it registers.
TEST_F(WaiterRules, WaitersUseOnlyRegisteredBeds) {
    StartStaff({.clinic = {}, .hospital = {false, false}});
    ::Waiter* w = WaiterOf(0, 0);
    Customer* first = FirstWaiting();
    ASSERT_NE(first, nullptr);
    // Its only bed taken by a customer another waiter has in hand.
    FakeWaiter other;
    first->isWaiter = IsWaiter::Yes;
    first->waiter = &other;
    SeatDirectly(first, BedControl(0, 0));
    Shop::CreateReplacementCustomer(ShopType::Hospital);
    ASSERT_NE(FirstWaiting(), nullptr);
    Hire(0, 0);
    ResetControl* offered = BedControl(0, 1);
    Run(10);
    EXPECT_NE(w->waiterStates, WS::Hug) << "no free bed: the queued customer is left waiting";
    EXPECT_FALSE(w->isCustomer);
    EXPECT_EQ(offered->waiterResetStates, WaiterResetStates::No);

    gm->AddGoldCoinNum(40);
    MoveKeeper(Counter(0, 1)->transform->Position());
    ASSERT_TRUE(RunUntil([&] { return offered->gameObject->ActiveInHierarchy(); }, 5));
    KeeperAway();
    float unlocked = engine::Time::time;
    while (engine::Time::time < unlocked + 1.9f) {
        Run(kFrame);
        ASSERT_EQ(offered->waiterResetStates, WaiterResetStates::No)
            << "reserved " << engine::Time::time - unlocked << " s after the unlock";
    }
    ASSERT_TRUE(RunUntil([&] { return offered->IsReservedBy(w); }, 3)) << "once registered";
}

// More customers than beds and the keeper idle: a waiter only takes a queued customer while a
// bed is free, so the waiters never all stand holding customers while the customer the keeper
// seated waits for ever. Which customer each waiter looks at first is drawn at random: several
// draws.
TEST_F(WaiterRules, MoreCustomersThanBedsNeverStallTheShop) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        StartStaff({.clinic = {}, .hospital = {false, false}});
        Customer* seated = FirstWaiting();
        ASSERT_NE(seated, nullptr);
        PickUp(seated);
        Touch(Bed(0, 0));
        for (int i = 0; i < 6; ++i) Shop::CreateReplacementCustomer(ShopType::Hospital);
        ASSERT_TRUE(
            RunUntil([this] { return InState(CustomerStates::WaitingHug, 0).size() == 6; }));
        engine::Random::InitState(seed);
        Hire(0, 0);
        Hire(0, 1);
        int paid = 0;
        std::set<const Customer*> paying;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            clinic.Frame(kFrame);
            for (Customer* c : Active(0))
                if (c->states == CustomerStates::GoMoney && paying.insert(c).second) ++paid;
        }
        EXPECT_GE(paid, 3);
        Close();
    }
}

// The keeper puts an animal down; 2 s later its trigger comes back, but only if it is still
// walking back or waiting: one a waiter has picked up or seated since stays untouchable.
struct PutDownCase {
    const char* what;
    int meanwhile;  // 0 nothing, 1 a waiter picks it up, 2 a waiter seats it
    bool touchable;
};

class PutDownTrigger : public WaiterFixture, public ::testing::WithParamInterface<PutDownCase> {};

TEST_P(PutDownTrigger, ComesBackOnlyForAnAnimalStillOnItsWayOrWaiting) {
    const PutDownCase& k = GetParam();
    StartStaff({.clinic = {}, .hospital = {false, false}});
    Customer* c = FirstWaiting();
    ASSERT_NE(c, nullptr);
    PickUp(c);
    MoveKeeper(Spot(0, 0)->transform->Position());
    Run(0.1f);
    keeper->DropAllCustomer();
    KeeperAway();
    const float putDown = engine::Time::time;
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 1.5f));
    ::Waiter* w = WaiterOf(0, 0);
    if (k.meanwhile >= 1) c->AiCreateCommodity(w->content);
    if (k.meanwhile == 2) BedControl(0, 0)->Drop(c->gameObject);
    Run(putDown + 2.2f - engine::Time::time);
    EXPECT_EQ(c->capsuleCollider->Enabled(), k.touchable);
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, PutDownTrigger,
                         ::testing::Values(PutDownCase{"NothingHappened", 0, true},
                                           PutDownCase{"AWaiterPickedItUp", 1, false},
                                           PutDownCase{"AWaiterSeatedIt", 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// A commodity the waiter gives back while the station's flight still moves it: the flight is
// stopped, so the pool's next taker gets a still object.
TEST_F(WaiterRules, AGivenBackCommodityLeavesItsFlightBehind) {
    StartStaff({.clinic = {.hospitalCounters = 0}});
    ::Waiter* w = WaiterOf(0, 0);
    Transform* pickPoint = gm->shops[0].PickPoint(CommodityType::PILL);
    pickPoint->Parent()->gameObject->GetComponent<CommodityControl>()->Pick(w->content);
    GameObject* given = w->content->GetChild(0)->gameObject;
    // It hands it straight back: it stands where it walks to.
    w->commodityPos = pickPoint;
    w->waiterStates = WS::ReturnCargoPos;
    w->ai->SetDestination(w->transform->Position());
    Run(kFrame * 2);
    ASSERT_FALSE(given->ActiveSelf()) << "back in its pool within its 0.35 s flight";
    EXPECT_EQ(engine::TransformTweens::Kill(given->transform), 0) << "no flight left running";
}

// A waiter giving up a delivery frees the bed's reservation only if it holds it: a bed another
// waiter has reserved since stays reserved.
struct GiveUpCase {
    const char* what;
    bool reservedByItself;
};

class GiveUpDelivery : public WaiterFixture, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUpDelivery, FreesOnlyItsOwnReservation) {
    StartStaff({.clinic = {.hospitalCounters = 0}});
    ::Waiter* w = WaiterOf(0, 0);
    ResetControl* bed = BedControl(0, 0);
    FakeWaiter other;
    ASSERT_TRUE(
        bed->Reserve(GetParam().reservedByItself ? static_cast<ClaimingWaiter*>(w) : &other));
    Transform* pickPoint = gm->shops[0].PickPoint(CommodityType::PILL);
    pickPoint->Parent()->gameObject->GetComponent<CommodityControl>()->Pick(w->content);
    w->commodityPos = pickPoint;
    w->resetControl = bed;
    w->waiterStates = WS::ReturnCargo;
    w->ai->SetDestination(w->transform->Position());
    Run(kFrame * 2);
    EXPECT_EQ(w->waiterStates, WS::ReturnCargoPos);
    if (GetParam().reservedByItself)
        EXPECT_TRUE(bed->IsFree());
    else
        EXPECT_TRUE(bed->IsReservedBy(&other)) << "another waiter's reservation stays";
}

INSTANTIATE_TEST_SUITE_P(Holders, GiveUpDelivery,
                         ::testing::Values(GiveUpCase{"ItsOwn", true},
                                           GiveUpCase{"AnotherWaiters", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The keeper's commodity lands: the bed is free again and its old reservation goes, but one a
// waiter made while the commodity flew (the bed freed meanwhile) stays.
TEST_F(WaiterRules, TheKeepersLandingKeepsAReservationMadeDuringTheFlight) {
    StartStaff({.clinic = {}, .hospital = {false, false}});
    Customer* c = FirstWaiting();
    ASSERT_NE(c, nullptr);
    PickUp(c);
    Touch(Bed(0, 0));
    ResetControl* bed = BedControl(0, 0);
    FakeWaiter before, during;
    bed->waiter = &before;  // a reservation the keeper's seating overrode
    bed->waiterResetStates = WaiterResetStates::Yes;
    KeeperCarries(NeedOf(c));
    KeeperBeside(bed);
    Run(kFrame * 2);
    ASSERT_EQ(c->states, CustomerStates::CheckTheGoods);
    bed->resetStates = ReseStates::NoOne;
    bed->waiterResetStates = WaiterResetStates::No;
    ASSERT_TRUE(bed->Reserve(&during));
    Run(0.4f);
    EXPECT_EQ(bed->resetStates, ReseStates::NoOne);
    EXPECT_TRUE(bed->IsReservedBy(&during));

    // Without a reservation made in flight, the landing clears the old one.
    KeeperAway();
    Customer* next = FirstWaiting();
    ASSERT_NE(next, nullptr);
    bed->waiterResetStates = WaiterResetStates::No;
    PickUp(next);
    Touch(Bed(0, 0));
    bed->waiter = &before;
    bed->waiterResetStates = WaiterResetStates::Yes;
    KeeperCarries(NeedOf(next));
    KeeperBeside(bed);
    Run(0.5f);
    EXPECT_TRUE(bed->IsFree());
}

// Every waiter is in the scene from the start; an unhired one is hidden from its creation and
// never moves, a hired one stands at home from the first frame, also after a restart.
TEST_F(WaiterRules, HiredWaitersStandAtHomeFromTheFirstFrameUnhiredOnesStayHidden) {
    StartStaff({.clinic = {.hospitalCounters = 0}, .hospital = {false, false}});
    ::Waiter* later = WaiterOf(0, 1);
    Vector3 home = later->transform->Position();
    EXPECT_FALSE(later->gameObject->ActiveSelf());
    Run(5);
    EXPECT_LT(Flat(later->transform->Position(), home), 1e-4f);
    Hire(0, 1);
    EXPECT_TRUE(later->gameObject->ActiveSelf());
    EXPECT_LT(Flat(later->transform->Position(), home), 1e-4f) << "shows up at home";
    auto leftHome = [&](const ::Waiter* w) {
        return RunUntil([&] { return Flat(w->transform->Position(), home) > 1; }, 3);
    };
    EXPECT_TRUE(leftHome(later)) << "and goes looking for work";

    Close();
    StartClinic();
    ::Waiter* hired = WaiterOf(0, 1);
    EXPECT_TRUE(hired->gameObject->ActiveSelf()) << "still hired after the restart";
    EXPECT_LT(Flat(hired->transform->Position(), home), 1e-4f);
    EXPECT_FALSE(WaiterOf(0, 0)->gameObject->ActiveSelf());
    EXPECT_TRUE(leftHome(hired)) << "it works after the restart too";
}

}  // namespace
}  // namespace customertest
