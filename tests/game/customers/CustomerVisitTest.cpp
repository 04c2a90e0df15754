/*
 * Follows a customer through its visit: it arrives, waits at a spot, is carried to a bed by the
 * keeper, is served, pays at the till and leaves for its pool. Arrive and Seat bring it to a known
 * stage, and each test checks what comes next. Seat builds on Arrive, and Arrive calls Start, so a
 * test begins with just one of the three. The later tests turn to the pick-up itself: broken-off
 * fills, stacked customers, and customers or beds that a waiter has claimed, with FakeWaiter
 * counting what the waiter is told.
 */
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/Key.h"
#include "game/customers/MoneyDrop.h"
#include "game/customers/Price.h"
#include "tests/game/customers/CustomerFixture.h"
#include "tests/game/customers/FakeWaiter.h"
#include "tests/game/engagement/FakeEvents.h"

namespace customertest {
namespace {

// Distance over the floor. Height is left out, so a customer raised on a seat or a bed still
// counts as being at its target.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Takes the sounds away as it returns them. A test calls it once and drops the result, so that the
// next call holds just the sounds of the step being checked.
std::vector<std::string> Played(AudioManager* audio) {
    return audio->TakePlayedSounds();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One Hospital customer through its whole visit, stage by stage.
class CustomerVisit : public CustomerFixture {
  protected:
    // Runs just past the first pass at 2 s, then allows up to 10 s for the walk to the spot. The
    // customer is returned waiting to be picked up.
    Customer* Arrive() {
        Start();
        Run(2.1f);
        auto active = Active(0);
        // A gtest ASSERT returns without a value and so can't stand in a function that returns
        // one; this is why the helpers use EXPECT.
        EXPECT_EQ(active.size(), 1u);
        Customer* c = active.empty() ? nullptr : active[0];
        EXPECT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 10));
        return c;
    }
    // The order matters: a bed touched by a keeper who carries nobody seats nobody. On return the
    // customer is on the bed of counter 0, not yet served, and the keeper has stepped away.
    Customer* Seat() {
        Customer* c = Arrive();
        PickUp(c);
        Touch(Bed(0, 0));
        EXPECT_EQ(c->states, CustomerStates::WaitingGoods);
        return c;
    }
};

TEST_F(CustomerVisit, ArrivesTwoSecondsAfterTheShopOpensAndTakesTheFirstSpot) {
    Start();
    Run(1.9f);
    EXPECT_TRUE(Active().empty());
    Run(0.2f);
    ASSERT_EQ(Active(0).size(), 1u);
    Customer* c = Active(0)[0];
    EXPECT_EQ(c->states, CustomerStates::GoWaiting);
    EXPECT_EQ(c->Animation(), Customer::kWalk);
    EXPECT_EQ(c->shopType, ShopType::Hospital);
    EXPECT_EQ(c->index, 0);
    // Parent() is the spawn point the customer came from, and the shop's own object is one level
    // above it.
    EXPECT_EQ(c->Parent()->transform->Parent()->gameObject->Name(), "Hospital");
    EXPECT_EQ(c->s, Spot(0, 0)->transform);
    EXPECT_EQ(Spot(0, 0)->state, WaitStates::Yes);
    EXPECT_TRUE(c->eff[c->commodityIndex]->ActiveSelf());

    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 10));
    // A waiting customer is on its shop's list; serving it has to take it off again.
    EXPECT_EQ(gm->shops[0].customer, std::vector<GameObject*>{c->gameObject});
    // Spot 0 has a seat: the customer sits on it, turned to face the shop.
    EXPECT_LT(Flat(c->transform->Position(), gm->shops[0].customerSitPos[0]->Position()), 1e-3f);
    EXPECT_NEAR(c->transform->LocalEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(c->Animation(), Customer::kSit);
}

TEST_F(CustomerVisit, TheKeeperPicksItUpAfterStandingBesideItForSixTenthsOfASecond) {
    Customer* c = Arrive();
    MoveKeeper(c->transform->Position());
    Run(0.5f);
    EXPECT_EQ(c->states, CustomerStates::WaitingHug);
    EXPECT_TRUE(c->canvas->gameObject->ActiveSelf())
        << "the fill shows while the keeper stands there";
    // At an even rate 0.5 s of 0.6 s fills about 0.83. The lower bound leaves room for the frames
    // before the contact begins.
    EXPECT_GT(c->progress->fillAmount, 0.7f);
    Run(0.15f);
    EXPECT_EQ(c->states, CustomerStates::Hug);
    EXPECT_EQ(c->transform->Parent(), keeper->Content());
    // The first carried customer sits 0.01 above the keeper's carrying node; further ones are
    // stacked on top of it.
    EXPECT_EQ(c->transform->LocalPosition(), (Vector3{0, 0.01f, 0}));
    EXPECT_NEAR(c->transform->LocalEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(c->Animation(), Customer::kCarried);
    EXPECT_EQ(keeper->customerList, std::vector<GameObject*>{c->gameObject});
    EXPECT_FALSE(c->canvas->gameObject->ActiveSelf());
    // With the collider off there is no new contact while it is carried, and with the path off it
    // goes where its parent goes.
    EXPECT_FALSE(c->capsuleCollider->Enabled());
    EXPECT_FALSE(c->aiPath->Enabled());
    EXPECT_EQ(Spot(0, 0)->state, WaitStates::Yes) << "the spot stays taken while it is carried";
}

TEST_F(CustomerVisit, SeatedOnABedItShowsItsNeedAndReleasesItsSpot) {
    Customer* c = Arrive();
    PickUp(c);
    // Clears the sounds of arrival and pick-up, so the one checked at the end has to come from the
    // seating.
    Played(AudioManager::Instance());
    Touch(Bed(0, 0));
    ResetControl* bed = BedControl(0, 0);
    EXPECT_EQ(c->states, CustomerStates::WaitingGoods);
    EXPECT_EQ(c->transform->Parent(), Bed(0, 0)->transform->GetChild(0));
    EXPECT_EQ(c->transform->LocalPosition(), Vector3::Zero());
    EXPECT_NEAR(c->transform->LocalEulerAngles().y, 180, 0.01f);
    EXPECT_EQ(c->Animation(), Customer::kCarried);
    EXPECT_TRUE(keeper->customerList.empty());
    EXPECT_EQ(bed->resetStates, ReseStates::Someone);
    // Commodity types run one ahead of needs: need 0 asks for type 1. The icon below is looked up
    // by the need itself, without the added one.
    EXPECT_EQ(bed->commodityType, static_cast<CommodityType>(c->commodityIndex + 1));
    EXPECT_TRUE(c->need->gameObject->ActiveSelf());
    EXPECT_EQ(c->commodityType->sprite, gm->commodityIcons[c->commodityIndex]);
    EXPECT_EQ(Spot(0, 0)->state, WaitStates::No);
    EXPECT_TRUE(Contains(Played(AudioManager::Instance()), "GetEnergy"));
}

TEST_F(CustomerVisit, ServedItIsReplacedAtOnceAndGetsUpHalfASecondLater) {
    Customer* c = Seat();
    Played(AudioManager::Instance());
    Serve(BedControl(0, 0));
    // The served customer still counts, as it stays on the bed for a while, so two are active.
    EXPECT_EQ(Active(0).size(), 2u) << "the replacement comes at once";
    // The list may be empty or may start with another customer, but the served one must not be at
    // its head.
    EXPECT_TRUE(gm->shops[0].customer.empty() || gm->shops[0].customer[0] != c->gameObject);
    EXPECT_FALSE(c->need->gameObject->ActiveSelf());
    EXPECT_FALSE(c->eff[c->commodityIndex]->ActiveSelf());
    // This is _materials, a different member from the _Materials that the faces of the needs are
    // taken from.
    EXPECT_EQ(c->face->parts[0].color, gm->_materials[0]);

    // Looks at 0.45 s and then at 0.55 s, on either side of the half second after which the
    // customer gets up. The streamer, the sound and the attendance count are checked after that
    // moment.
    Run(0.45f);
    EXPECT_EQ(c->states, CustomerStates::WaitingGoods) << "still on the bed";
    EXPECT_EQ(ObjectPool::Instance().PoolSize("streamer"), 0u);
    Run(0.1f);
    EXPECT_EQ(c->states, CustomerStates::GoMoney);
    // It hangs under its spawn point again, after the keeper and then the bed had held it.
    EXPECT_EQ(c->transform->Parent(), c->Parent()->transform);
    // The spot was released at seating and may belong to another customer by now, so the link to
    // it is dropped.
    EXPECT_EQ(c->s, nullptr);
    EXPECT_EQ(c->Animation(), Customer::kWalk);
    EXPECT_TRUE(c->capsuleCollider->Enabled());
    EXPECT_TRUE(c->aiPath->Enabled());
    EXPECT_TRUE(Contains(Played(AudioManager::Instance()), "LotCoin"));
    EXPECT_EQ(ObjectPool::Instance().PoolSize("streamer"), 1u);
    EXPECT_EQ(engine::Storage::Prefs().GetInt(Key::Attend), 1);
}

TEST_F(CustomerVisit, PaysFourCoinsAtTheTillThenLeavesAndReturnsToItsPool) {
    Customer* c = Seat();
    Serve(BedControl(0, 0));
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::Leave; }, 10));
    // Leave begins at the till, so the payment is made by the time this state is seen.
    EXPECT_LT(Flat(c->transform->Position(), gm->shops[0].till->Position()), 0.2f);
    Transform* money = gm->shops[0].moneyContent;
    ASSERT_EQ(money->ChildCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(money->GetChild(i)->gameObject->GetComponent<Price>()->price, 3);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, -1), 0)
        << "coins on the table are not gold yet";

    // The pool switches the customer off and keeps the object, so c can still be read after it has
    // gone.
    ASSERT_TRUE(RunUntil([c] { return !c->gameObject->ActiveSelf(); }, 10));
    // It walks back to the spawn point it came from before it is returned.
    EXPECT_LT(Flat(c->transform->Position(), c->Parent()->transform->Position()), 0.2f);
}

TEST_F(CustomerVisit, TouchingTheTableTurnsTheCoinsIntoGold) {
    Customer* c = Seat();
    Serve(BedControl(0, 0));
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::Leave; }, 10));
    Run(0.6f);
    Touch(MoneyTable(0)->gameObject);
    Run(1);
    // Four coins at 3 each make 12, which must show in the running game and in the save alike.
    EXPECT_EQ(gm->GoldCoinNum(), 12);
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, -1), 12);
    EXPECT_EQ(gm->shops[0].moneyContent->ChildCount(), 0);
    EXPECT_EQ(keeper->MoneyContent()->ChildCount(), 4)
        << "the coins stay there, back in their pool";
    for (Transform* coin : keeper->MoneyContent()->Children())
        EXPECT_FALSE(coin->gameObject->ActiveSelf());
}

TEST_F(CustomerVisit, BatheCustomersPayFiveACoin) {
    // With no Hospital counters the wave comes from the Bathe shop alone.
    Start({.hospitalCounters = 0, .batheCounters = 1, .batheOpen = true});
    Run(2.1f);
    ASSERT_EQ(Active(1).size(), 1u);
    Customer* c = Active(1)[0];
    EXPECT_EQ(c->shopType, ShopType::Bathe);
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 10));
    // Bathe customers settle at 130 degrees, where those arriving at the Hospital turn to 90.
    EXPECT_NEAR(c->transform->LocalEulerAngles().y, 130, 0.01f);
    PickUp(c);
    Touch(Bed(1, 0));
    EXPECT_EQ(c->Animation(), Customer::kSit) << "lying in the pot";
    Serve(BedControl(1, 0));
    EXPECT_EQ(Active(1).size(), 2u);
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::Leave; }, 10));
    Transform* money = gm->shops[1].moneyContent;
    ASSERT_EQ(money->ChildCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(money->GetChild(i)->gameObject->GetComponent<Price>()->price, 5);
}

// The streamer effect of a served customer goes back to its pool once it has played.
TEST_F(CustomerVisit, TheStreamerReturnsToItsPoolAfterTwoSeconds) {
    Seat();
    Serve(BedControl(0, 0));
    // The streamer appears when the customer gets up, 0.5 s after being served, so it is about
    // 0.05 s old here. The checks below then find it at about 1.9 s, still playing, and at 2.1 s,
    // switched off.
    Run(0.55f);
    ASSERT_EQ(ObjectPool::Instance().PoolSize("streamer"), 1u);
    GameObject* streamer = nullptr;
    // The effect has no parent, so it is found among the roots of the scene. The pointer is kept
    // because the object stays in its pool after it is switched off.
    for (GameObject* root : scene->Roots())
        if (root->Name() == "streamer") streamer = root;
    ASSERT_NE(streamer, nullptr);
    EXPECT_LT(Flat(streamer->transform->Position(), Bed(0, 0)->transform->Position()), 1e-3f);
    Run(1.85f);
    EXPECT_TRUE(streamer->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(streamer->ActiveSelf());
}

TEST_F(CustomerVisit, WalksAtFiveAndAtNineWhileTheSpeedUpEventRuns) {
    Start();
    // Made after Start, which brings in the game's own events that this one has to stand in for.
    FakeEvents events;  // over the game's own random events
    Run(2.1f);
    ASSERT_EQ(Active(0).size(), 1u);
    Customer* c = Active(0)[0];
    EXPECT_EQ(c->ai->speed, 5);
    events.speedUp = true;
    // One frame is enough in both directions, so a customer already on its way changes speed at
    // once.
    Run(kFrame);
    EXPECT_EQ(c->ai->speed, 9);
    events.speedUp = false;
    Run(kFrame);
    EXPECT_EQ(c->ai->speed, 5);
}

TEST_F(CustomerVisit, CanvasAndNeedFaceTheCamera) {
    Customer* c = Arrive();
    engine::Camera* eye = engine::Camera::Main();
    ASSERT_NE(eye, nullptr);
    Run(kFrame);
    engine::Quaternion view = eye->transform->Rotation();
    // Makes sure the camera is really tilted; with an unturned view, a canvas that was not turned
    // at all would pass too.
    ASSERT_GT(engine::Quaternion::Angle(view, engine::Quaternion::Identity()), 10.f);
    EXPECT_LT(engine::Quaternion::Angle(c->canvas->Rotation(), view), 0.1f);
    EXPECT_LT(engine::Quaternion::Angle(c->need->Rotation(), view), 0.1f);
}

// ---- The keeper's pick-up ----

using KeeperPickUp = CustomerVisit;

TEST_F(KeeperPickUp, LeavingBeforeSixTenthsResetsTheFill) {
    Customer* c = Arrive();
    MoveKeeper(c->transform->Position());
    Run(0.4f);
    KeeperAway();
    Run(0.1f);
    EXPECT_EQ(c->progress->fillAmount, 0);
    EXPECT_FALSE(c->canvas->gameObject->ActiveSelf());
    MoveKeeper(c->transform->Position());
    // The two stays add up to 0.85 s, more than the 0.6 s needed, so a fill that was kept would
    // have ended in a pick-up by now. Counted from the second contact, it completes between 0.45
    // and 0.65 s.
    Run(0.45f);
    EXPECT_EQ(c->states, CustomerStates::WaitingHug) << "the fill started again from 0";
    Run(0.2f);
    EXPECT_EQ(c->states, CustomerStates::Hug);
}

TEST_F(KeeperPickUp, AKeeperAlreadyStandingAtTheSpotStartsNoFill) {
    Start();
    // The keeper is in place before the customer comes to sit down, and stays there.
    MoveKeeper(Spot(0, 0)->transform->Position());
    Run(2.1f);
    Customer* c = Active(0)[0];
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 10));
    // More than twice the time of a fill, so one that had started would have finished.
    Run(1.5f);
    EXPECT_EQ(c->states, CustomerStates::WaitingHug);
}

TEST_F(KeeperPickUp, PickingUpDiscardsCarriedCommodities) {
    Customer* c = Arrive();
    // A template that builds nothing will do, since just the keeper's list and the object's active
    // state are checked.
    engine::Template pill{"Pill", [](GameObject&) {}};
    Transform* carried = ObjectPool::Instance().Spawn("Pill", &pill, {}, keeper->Content());
    keeper->commodityList.push_back(carried->gameObject);
    PickUp(c);
    EXPECT_EQ(c->states, CustomerStates::Hug);
    EXPECT_TRUE(keeper->commodityList.empty());
    // The commodity is switched off as well as taken off the list, so nothing is left showing in
    // the keeper's hands.
    EXPECT_FALSE(carried->gameObject->ActiveSelf());
}

// Picked up by the keeper, a claimed customer is unclaimed and its waiter, if any, gives the
// job up; an unclaimed customer asks nothing of a waiter it once had.
struct ClaimCase {
    // Becomes the name of the test, so it can hold only letters, digits and underscores.
    const char* what;
    IsWaiter claimed;
    bool hasWaiter;
    // How often the waiter must be told to give up. It is 1 only where the customer is claimed and
    // also has a waiter.
    int gaveUp;
};

class KeeperPickUpClaimed : public CustomerVisit,
                            public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(KeeperPickUpClaimed, UnclaimsTheCustomerAndItsWaiterGivesUp) {
    const ClaimCase& k = GetParam();
    FakeWaiter waiter;
    Customer* c = Arrive();
    // The claim is set by hand once the customer waits, so no real waiter has to walk up to it.
    c->isWaiter = k.claimed;
    c->waiter = k.hasWaiter ? &waiter : nullptr;
    PickUp(c);
    EXPECT_EQ(c->states, CustomerStates::Hug);
    EXPECT_EQ(c->isWaiter, IsWaiter::No);
    EXPECT_EQ(waiter.gaveUp, k.gaveUp);
    // Losing a customer and losing a bed are separate messages, and this one must not be sent
    // here.
    EXPECT_EQ(waiter.lostBed, 0);
}

INSTANTIATE_TEST_SUITE_P(Claims, KeeperPickUpClaimed,
                         ::testing::Values(ClaimCase{"ClaimedWithoutAWaiterObject", IsWaiter::Yes,
                                                     false, 0},
                                           ClaimCase{"ClaimedByAWaiter", IsWaiter::Yes, true, 1},
                                           ClaimCase{"NotClaimed", IsWaiter::No, true, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(KeeperPickUp, PutDownItWalksBackAndIgnoresTheKeeperForTwoSeconds) {
    Customer* c = Arrive();
    PickUp(c);
    // Puts some distance between the customer and its seat, so that the walk back takes long
    // enough to be seen.
    MoveKeeper({38, 0, 8});  // free floor inside the Hospital
    Run(0.1f);
    keeper->DropAllCustomer();
    EXPECT_EQ(c->states, CustomerStates::ReturnWaiting);
    Run(0.5f);
    EXPECT_EQ(c->states, CustomerStates::ReturnWaiting);
    // The collider stays off for the first two seconds, which keeps the keeper from picking it up
    // again straight away.
    EXPECT_FALSE(c->capsuleCollider->Enabled());
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 10));
    // A Hospital customer sent back settles like a Bathe one.
    EXPECT_NEAR(c->transform->LocalEulerAngles().y, 130, 0.01f);
    // Its spot stayed taken while it was carried, so it goes back to the same seat.
    EXPECT_LT(Flat(c->transform->Position(), gm->shops[0].customerSitPos[0]->Position()), 1e-3f);
    // Whatever the walk took, the two seconds are over by now, and the pick-up below must work as
    // it did the first time.
    Run(2);
    EXPECT_TRUE(c->capsuleCollider->Enabled());
    PickUp(c);
    EXPECT_EQ(c->states, CustomerStates::Hug);
}

TEST_F(KeeperPickUp, ThreeCarriedCustomersStackAndTheTopmostIsSeatedFirst) {
    Start({.hospitalCounters = 3});
    ASSERT_TRUE(
        RunUntil([this] { return InState(CustomerStates::WaitingHug, 0).size() == 3; }, 15));
    // The scene search promises no order, so the customers are sorted by spot: order[k] is the one
    // waiting at spot k.
    std::vector<Customer*> order;
    for (int spot = 0; spot < 3; ++spot)
        for (Customer* c : Active(0))
            if (c->s == Spot(0, spot)->transform) order.push_back(c);
    ASSERT_EQ(order.size(), 3u);
    for (Customer* c : order) PickUp(c);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(order[k]->states, CustomerStates::Hug);
        // Each one adds a customer's height: the first is at 0.01, the second at 0.01 +
        // customerHeight and the third at 0.01 + 2 * customerHeight.
        EXPECT_NEAR(order[k]->transform->LocalPosition().y, 0.01f + k * gm->customerHeight, 1e-5f);
    }
    Touch(Bed(0, 0));
    // The last one picked up is the first to be seated, which leaves the rest of the stack where
    // it is.
    EXPECT_EQ(order[2]->states, CustomerStates::WaitingGoods);
    EXPECT_EQ(keeper->customerList.size(), 2u);
    Touch(Bed(0, 0));
    EXPECT_EQ(keeper->customerList.size(), 2u) << "an occupied bed seats nobody";
    // The next free bed takes the new top of the stack, the second customer, and the first is
    // still carried.
    Touch(Bed(0, 1));
    EXPECT_EQ(order[1]->states, CustomerStates::WaitingGoods);
    EXPECT_EQ(order[0]->states, CustomerStates::Hug);
}

// A bed touched with empty hands must stay free and ask for nothing, or it would be closed to the
// next customer.
TEST_F(KeeperPickUp, TouchingABedWithNobodyCarriedChangesNothing) {
    Arrive();
    Touch(Bed(0, 0));
    EXPECT_EQ(BedControl(0, 0)->resetStates, ReseStates::NoOne);
    EXPECT_EQ(BedControl(0, 0)->commodityType, CommodityType::NULL_);
}

// A bed a waiter has reserved: the keeper may still seat its own customer there, and the waiter
// then looks for another bed; the waiter seating its own customer keeps the bed. Either way the
// reservation stays until the customer is served.
struct ReservedBedCase {
    const char* what;
    bool byTheWaiter;  // else the keeper brings the customer
    bool hasWaiter;
    // How often the waiter must hear that its bed is gone. It is 1 only where the keeper brings
    // the customer and the bed knows its waiter.
    int lostBed;
};

class ReservedBed : public CustomerVisit, public ::testing::WithParamInterface<ReservedBedCase> {};

TEST_P(ReservedBed, SeatsTheCustomerAndTellsTheWaiterWhenTheKeeperTookIt) {
    const ReservedBedCase& k = GetParam();
    FakeWaiter waiter;
    Customer* c = Arrive();
    ResetControl* bed = BedControl(0, 0);
    // The reservation is set by hand, with or without a waiter behind it; with none there is
    // nobody to tell, and the seating must still work.
    bed->waiterResetStates = WaiterResetStates::Yes;
    bed->waiter = k.hasWaiter ? &waiter : nullptr;
    if (k.byTheWaiter) {
        c->isWaiter = IsWaiter::Yes;
        // The customer and the bed name the same waiter, which is what makes this its own seating
        // and not a loss of the bed.
        c->waiter = &waiter;
        // Goes around the keeper altogether, so the customer is still claimed when it reaches the
        // bed.
        SeatDirectly(c, bed);
    } else {
        PickUp(c);
        Touch(Bed(0, 0));
    }
    EXPECT_EQ(c->states, CustomerStates::WaitingGoods);
    EXPECT_EQ(waiter.lostBed, k.lostBed);
    // The customer the keeper brings was not claimed, so no waiter has a job to give up, even
    // where one loses its bed.
    EXPECT_EQ(waiter.gaveUp, 0);
    EXPECT_EQ(bed->waiterResetStates, WaiterResetStates::Yes);
}

INSTANTIATE_TEST_SUITE_P(
    Seatings, ReservedBed,
    ::testing::Values(ReservedBedCase{"TheKeeperTakesIt", false, true, 1},
                      ReservedBedCase{"TheWaiterSeatsItsOwnCustomer", true, true, 0},
                      ReservedBedCase{"TheKeeperTakesItWithNoWaiterObject", false, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace customertest
