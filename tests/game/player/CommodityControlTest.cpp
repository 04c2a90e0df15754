/*
 * Checks that a station fills its ring while the keeper stands in its trigger and hands over one
 * item per fill. Each test calls StartWithStation, which sets the station and spot that Enter and
 * RingShown rely on, then moves the keeper in or out and runs the clinic for measured times. Most
 * checks fall about 0.05 s either side of a 0.6 s fill, so they don't hang on the exact frame.
 * Results are read from the keeper's stack, the ring's canvas, the played sounds and the fake
 * link's log.
 */
#include <gtest/gtest.h>

#include "FakeCustomers.h"
#include "KeeperFixture.h"

namespace keepertest {
namespace {

using CT = CommodityType;

// One of the clinic's stations; the keeper steps into its trigger from the yard and back.
class CommodityControlTest : public KeeperFixture {
  protected:
    void StartWithStation(CT type = CT::POTION) {
        // The shop is opened before Start, while the station and its spot are looked up after it.
        // A later call with another type replaces both.
        if (ShopOf(type) == layout::ShopKind::Bathe) OpenBathe();
        Start();
        station = Station(type);
        spot = StationSpot(type);
    }
    void Enter() { MoveKeeper(spot); }
    void Leave() { KeeperHome(); }
    bool RingShown() const { return station->canvas->gameObject->ActiveSelf(); }

    CommodityControl* station = nullptr;
    Vector3 spot;
};

TEST_F(CommodityControlTest, StandingTwoSecondsYieldsThreeStackedBottomFirst) {
    StartWithStation(CT::POTION);
    EXPECT_EQ(station->CommodityType(), CT::POTION);
    Enter();
    Run(0.55f);
    EXPECT_TRUE(Carried().empty()) << "the ring is not full yet";
    EXPECT_TRUE(RingShown());
    Run(0.1f);
    EXPECT_EQ(Carried(), (std::vector<CT>{CT::POTION})) << "first at 0.6 s";
    // Brings the total to 2.0 s: past the third fill at 1.8 s and short of the fourth at 2.4 s.
    Run(2.0f - 0.65f);
    EXPECT_EQ(Carried(), (std::vector<CT>(3, CT::POTION))) << "at 0.6, 1.2 and 1.8 s";
    EXPECT_EQ(Sounds(), (std::vector<std::string>(3, "Stack")));

    Run(0.45f);
    EXPECT_EQ(Carried().size(), 4u) << "and on: a fourth at 2.4 s";
    Leave();
    // The fourth item was handed out only about 0.05 s ago, so it gets time to settle before the
    // positions are read. The expected heights are 0.015, 0.575, 1.135 and 1.695.
    Run(0.4f);
    for (size_t i = 0; i < keeper->commodityList.size(); ++i) {
        Vector3 p = keeper->commodityList[i]->transform->LocalPosition();
        EXPECT_NEAR(p.x, -0.17f, 1e-4f);
        EXPECT_NEAR(p.y, 0.015f + 0.56f * i, 1e-4f);
        EXPECT_NEAR(p.z, 0, 1e-4f);
        EXPECT_EQ(keeper->commodityList[i]->transform->Parent(), keeper->Content());
    }
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Potion"), 4u) << "pooled under its template's name";
}

TEST_F(CommodityControlTest, LeavingEarlyRestartsTheRingOnReturn) {
    StartWithStation();
    Enter();
    Run(0.5f);
    Leave();
    Run(0.2f);
    EXPECT_TRUE(Carried().empty()) << "nothing for a ring left unfilled";
    EXPECT_FALSE(RingShown());
    Run(1);
    EXPECT_TRUE(Carried().empty()) << "paused while nobody is there";
    Enter();
    // Had the ring kept its earlier 0.5 s, the sum of 1.05 s would have filled it by now.
    Run(0.55f);
    EXPECT_TRUE(Carried().empty()) << "the ring started from empty";
    Run(0.1f);
    EXPECT_EQ(Carried().size(), 1u) << "0.6 s after the return";
}

TEST_F(CommodityControlTest, CarriedAnimalsArePutDownAtTheEndOfTheFirstFill) {
    // Installs itself as the customer link for the length of this test and must outlive the
    // put-down calls it logs.
    FakeLink link;
    StartWithStation(CT::PILL);
    for (const char* name : {"A", "B"}) {
        GameObject* animal = MakeAnimal(*scene, name);
        animal->transform->SetParent(keeper->Content(), false);
        keeper->GetCustomerHeight(animal);
    }
    Enter();
    Run(0.55f);
    EXPECT_EQ(keeper->customerList.size(), 2u) << "still carried while the ring fills";
    Run(0.1f);
    EXPECT_TRUE(keeper->customerList.empty());
    EXPECT_EQ(link.log, (std::vector<std::string>{"PutDown A", "PutDown B"}));
    ASSERT_EQ(Carried(), (std::vector<CT>{CT::PILL}));
    Run(0.4f);
    EXPECT_NEAR(keeper->commodityList[0]->transform->LocalPosition().y, 0.015f, 1e-4f)
        << "the first lands on the empty tray";
}

TEST_F(CommodityControlTest, AWaitersPickTakesOneAtOnceAndLeavesTheKeeperAlone) {
    StartWithStation(CT::POTION);
    GameObject* waiterContent = scene->CreateObject("WaiterContent");
    waiterContent->transform->SetPosition(spot + Vector3{0, 1, 3});
    Enter();
    Run(0.3f);
    // Discards the sounds so far, so the later check for silence covers only the waiter's pick.
    Sounds();
    station->Pick(waiterContent->transform);
    ASSERT_EQ(waiterContent->transform->ChildCount(), 1);
    GameObject* picked = waiterContent->transform->GetChild(0)->gameObject;
    EXPECT_EQ(picked->GetComponent<Commodity>()->type, CT::POTION);
    EXPECT_TRUE(keeper->commodityList.empty()) << "not on the keeper's stack";
    EXPECT_TRUE(Sounds().empty());
    // 0.3 s before the pick and 0.31 s after it make 0.61 s, just past one fill. A ring restarted
    // by the pick would still be empty-handed here.
    Run(0.31f);
    EXPECT_EQ(Carried().size(), 1u) << "the keeper's ring ran on: 0.6 s after entering";
    Run(0.1f);
    Vector3 p = picked->transform->LocalPosition();
    EXPECT_NEAR(p.x, -0.17f, 1e-4f);
    EXPECT_NEAR(p.y, 0.015f, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(CommodityControlTest, OtherVisitorsDoNotFillTheRing) {
    StartWithStation();
    GameObject* visitor = scene->CreateObject("Visitor");
    visitor->tag = "Customer";
    visitor->transform->SetPosition(spot);
    // The body and the shape make the visitor a real physics presence at the spot, so the ring
    // stays hidden because of who it is and not for want of contact.
    auto* rb = visitor->AddComponent<engine::Rigidbody>();
    rb->bodyType = engine::BodyType::Kinematic;
    engine::SphereShape sphere;
    sphere.radius = 0.4f;
    visitor->AddComponent<engine::Collider>()->shape = sphere;
    Run(1);
    EXPECT_FALSE(RingShown());
    EXPECT_TRUE(Carried().empty());
}

TEST_F(CommodityControlTest, EachTypeHandsOutItsOwnTemplate) {
    const CT types[] = {CT::PILL, CT::POTION, CT::BATH, CT::TAKEABATH};
    // Each pass starts the clinic again, so the stack holds one item and not one more per type.
    // The order of types must match the index that Goods takes.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(CommodityTypeName(types[i]));
        StartWithStation(types[i]);
        Enter();
        Run(0.65f);
        ASSERT_EQ(keeper->commodityList.size(), 1u);
        EXPECT_EQ(keeper->commodityList[0]->Name(), Goods(i).Name());
    }
}

}  // namespace
}  // namespace keepertest
