#include "game/core/Key.h"
#include "game/customers/ServiceDeskControl.h"
#include "tests/game/customers/CustomerFixture.h"
#include "tests/game/presentation/FakeButtons.h"

namespace customertest {
namespace {

// The daily mission "Attend" counts served customers and stops at its goal of 50 until the
// reward is claimed ("Daily1" exists); reaching the goal shows the HUD's mission marker.
struct AttendCase {
    int before;
    bool claimed;
    int after;
    bool marker;
};

class AttendCount : public CustomerFixture, public ::testing::WithParamInterface<AttendCase> {};

TEST_P(AttendCount, CountsOneServedCustomer) {
    const AttendCase& c = GetParam();
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    if (c.before > 0) prefs.SetInt(Key::Attend, c.before);
    if (c.claimed) prefs.SetString(Key::Daily[1], "true");
    Start();
    Run(2.1f);
    Customer* customer = Active(0)[0];
    ASSERT_TRUE(
        RunUntil([customer] { return customer->states == CustomerStates::WaitingHug; }, 10));
    SeatDirectly(customer, BedControl(0, 0));
    Serve(BedControl(0, 0));
    Run(0.45f);
    EXPECT_EQ(prefs.GetInt(Key::Attend), c.before) << "counted when it gets up";
    Run(0.1f);
    EXPECT_EQ(prefs.GetInt(Key::Attend), c.after);
    EXPECT_EQ(UIManager::Instance()->taskPoint->ActiveSelf(), c.marker);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttendCount,
    ::testing::Values(AttendCase{0, false, 1, false}, AttendCase{48, false, 49, false},
                      AttendCase{49, false, 50, true}, AttendCase{50, false, 50, true},
                      AttendCase{70, false, 50, true}, AttendCase{50, true, 51, false}));

using ServiceDesk = CustomerFixture;

// Walking onto a desk asks for its shop's hiring dialog each time; leaving asks nothing.
TEST_F(ServiceDesk, AsksForItsShopsDialogEachTimeTheKeeperWalksOntoIt) {
    Start({.hospitalCounters = 0, .batheOpen = true});
    FakeButtons buttons;  // answers in ButtonManager's place
    for (int shopId : {0, 1}) {
        SCOPED_TRACE(shopId);
        buttons.serviceDesks.clear();
        GameObject* desk = Find(clinic.ShopPath(shopId) + "/Mode/ServiceDesk");
        // The trigger lies in front of the desk, toward the shop.
        const Vector3 onIt = desk->transform->Position() + Vector3{0, 0, 1.4f};
        MoveKeeper(onIt);
        Run(0.1f);
        EXPECT_EQ(buttons.serviceDesks, std::vector<int>{shopId});
        Run(0.5f);
        KeeperAway();
        Run(0.1f);
        EXPECT_EQ(buttons.serviceDesks, std::vector<int>{shopId}) << "leaving does nothing";
        MoveKeeper(onIt);
        Run(0.1f);
        EXPECT_EQ(buttons.serviceDesks, (std::vector<int>{shopId, shopId}));
        KeeperAway();
        Run(0.1f);
    }
}

// A long session with every counter busy: customers are seated and served as soon as they
// can be, the keeper collects the tables now and then. Every pool stops growing.
class LongSession : public CustomerFixture {
  protected:
    // Seats waiting customers on free beds of their shop and serves the seated ones, as
    // busy waiters would; returns how many were served.
    int servedByShop[2] = {0, 0};
    int Work() {
        int served = 0;
        for (int shopId : {0, 1})
            for (int i = 0; i < 3; ++i) {
                ResetControl* bed = BedControl(shopId, i);
                Customer* seated = SeatedOn(bed);
                if (bed->resetStates == ReseStates::Someone &&
                    bed->commodityType != CommodityType::NULL_ && seated &&
                    seated->states == CustomerStates::WaitingGoods) {
                    Serve(bed);
                    ++served;
                    ++servedByShop[shopId];
                } else if (bed->resetStates == ReseStates::NoOne) {
                    auto waiting = InState(CustomerStates::WaitingHug, shopId);
                    if (!waiting.empty()) SeatDirectly(waiting.front(), bed);
                }
            }
        return served;
    }
};

// Sizes of the customer, coin and streamer pools.
struct PoolSizes {
    size_t customers = 0, coins = 0, streamers = 0;
};

PoolSizes MeasurePools() {
    PoolSizes sizes;
    ObjectPool& pools = ObjectPool::Instance();
    for (const std::string& name : pools.Names()) {
        if (name == "Coin")
            sizes.coins = pools.PoolSize(name);
        else if (name == "streamer")
            sizes.streamers = pools.PoolSize(name);
        else
            sizes.customers += pools.PoolSize(name);
    }
    return sizes;
}

TEST_F(LongSession, PoolsStayBoundedOverThousandsOfServedCustomers) {
    Start({.hospitalCounters = 3, .batheCounters = 3, .batheOpen = true});
    int served = 0;
    float sinceCollection = 0;
    int nextTable = 0;
    int touchingTable = -1;
    PoolSizes early;
    while (served < 3000) {
        served += Work();
        clinic.Frame(kFrame);
        sinceCollection += kFrame;
        if (touchingTable >= 0 && sinceCollection > 0.2f) {
            KeeperAway();
            touchingTable = -1;
        } else if (touchingTable < 0 && sinceCollection > 3) {
            touchingTable = nextTable;
            nextTable = 1 - nextTable;
            MoveKeeper(MoneyTable(touchingTable)->transform->Position());
            sinceCollection = 0;
        }
        if (served >= 1000 && early.customers == 0) early = MeasurePools();
        ASSERT_LT(engine::Time::time, 3000) << "served only " << served;
    }
    // The pools only grow, to the busiest moment so far. With animals drawn at random that
    // peak still creeps up now and then, but 2000 more served customers add only a handful
    // of objects, where a leak would add one per visit.
    PoolSizes late = MeasurePools();
    EXPECT_LE(late.customers, early.customers + 12);
    EXPECT_LE(late.coins, early.coins + 24);
    EXPECT_LE(late.streamers, early.streamers + 2);
    EXPECT_LE(late.customers, 80u);
    EXPECT_LE(late.coins, 400u);
    EXPECT_LE(late.streamers, 16u);
    EXPECT_EQ(engine::Storage::Prefs().GetInt(Key::Attend), 50);

    // Every payment reached the balance: let the last customers pay, then collect both tables.
    KeeperAway();
    ASSERT_TRUE(RunUntil([this] { return InState(CustomerStates::GoMoney).empty(); }, 30));
    for (int shopId : {0, 1}) {
        Run(0.6f);
        Touch(MoneyTable(shopId)->gameObject);
    }
    Run(2);
    EXPECT_EQ(gm->GoldCoinNum(), servedByShop[0] * 12 + servedByShop[1] * 20);
}

}  // namespace
}  // namespace customertest
