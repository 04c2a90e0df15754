#include <gtest/gtest.h>

#include "FakeCustomers.h"
#include "KeeperFixture.h"

namespace keepertest {
namespace {

using CT = CommodityType;

class KeeperHandOverTest : public KeeperFixture {
  protected:
    // Two beds within the service radius, and one outside it.
    void StartWithBeds() {
        // From the keeper at the origin BedA is 1.5 away and BedB about 1.58, both inside the 2.5
        // query below; BedFar at 6 is well outside it.
        Start([](engine::Scene& s) {
            AddBed(s, "BedA", "CustomerA", {1.5f, 0, 0});
            AddBed(s, "BedB", "CustomerB", {-1.5f, 0, 0.5f});
            AddBed(s, "BedFar", "CustomerFar", {6, 0, 0});
        });
        // The beds in the order the serving search meets them.
        for (GameObject* go : engine::PhysicsScene::Of(scene)->OverlapSphere(KeeperPos(), 2.5f))
            if (go->tag == "Bed") beds.push_back(go);
        // The search above appends to `beds`, so a test that calls this helper again must clear
        // the list first or the count is wrong. A failed assert leaves just this helper, not the
        // calling test.
        ASSERT_EQ(beds.size(), 2u);
    }
    // Puts a commodity on the stack at once, without a station or a flight. GetCommodityHeight
    // both returns the resting height and adds the object to `commodityList`, so calls must come
    // in stacking order, bottom first.
    GameObject* Carry(CT type) {
        int index = static_cast<int>(type) - 1;
        Transform* t =
            ObjectPool::Instance().Spawn(Goods(index).Name(), &Goods(index), {}, keeper->Content());
        t->gameObject->GetComponent<Commodity>()->type = type;
        t->SetLocalPosition({-0.17f, keeper->GetCommodityHeight(t->gameObject), 0});
        return t->gameObject;
    }
    static GameObject* CustomerOn(GameObject* bed) {
        return bed->transform->GetChild(0)->GetChild(0)->gameObject;
    }
    // The keeper at the clinic's PILL station with a stand-in bed within its service radius.
    void StartAtThePillStation() {
        // The spot is needed before Start because the bed is added while the clinic is built; it
        // is worked out from the layout data alone. The lambda holds its own copy of `at`, since
        // Start moves the function into `clinic.extra`.
        const Vector3 at = StationSpot(CT::PILL);
        Start([at](engine::Scene& s) { AddBed(s, "Bed", "Customer", at + Vector3{-2, 0, 0}); });
        MoveKeeper(at);
    }
    using Transform = engine::Transform;

    FakeLink link;
    std::vector<GameObject*> beds;
};

// One row of the table. `servedBy` counts from the bottom of `carried`: for PILL POTION PILL, {2,
// -1} means the first bed gets the top PILL and the second bed gets nothing.
struct HandOverCase {
    const char* what;
    std::vector<CT> carried;    // bottom first
    std::vector<CT> needs;      // of the beds in search order
    std::vector<int> servedBy;  // per bed: index of the carried commodity it gets, or -1
    std::vector<CT> left;       // bottom first
};

// NULL_ marks a bed without an open need. When the first bed met has none, the search ends there,
// so the second bed's PILL need stays open although a PILL is carried.
TEST_F(KeeperHandOverTest, TheTopmostMatchingCommodityFliesAndTheRestCloseTheGap) {
    const HandOverCase cases[] = {
        {"PILL POTION PILL, a PILL need: the top one, nothing slides",
         {CT::PILL, CT::POTION, CT::PILL},
         {CT::PILL, CT::NULL_},
         {2, -1},
         {CT::PILL, CT::POTION}},
        {"PILL POTION PILL, a POTION need: the middle one, the top slides down",
         {CT::PILL, CT::POTION, CT::PILL},
         {CT::POTION, CT::NULL_},
         {1, -1},
         {CT::PILL, CT::PILL}},
        {"two PILL needs and two PILLs: both served in one frame, the top to the first bed",
         {CT::PILL, CT::PILL},
         {CT::PILL, CT::PILL},
         {1, 0},
         {}},
        {"the first bed has no open need: nobody is served",
         {CT::PILL},
         {CT::NULL_, CT::PILL},
         {-1, -1},
         {CT::PILL}},
        {"nothing matching carried", {CT::BATH}, {CT::PILL, CT::NULL_}, {-1, -1}, {CT::BATH}},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithBeds();
        std::vector<GameObject*> carried;
        for (CT t : c.carried) carried.push_back(Carry(t));
        // Drops the stacking sounds, so the check at the end of the case sees just those of the
        // hand-over.
        Sounds();
        for (size_t i = 0; i < beds.size(); ++i)
            beds[i]->GetComponent<FakeBed>()->need = c.needs[i];

        // A single frame must settle who is served: with two PILL needs and two PILLs both leave
        // here, the top one to the first bed.
        clinic.Frame(1.f / 60);
        EXPECT_EQ(Carried(), c.left);
        for (size_t i = 0; i < beds.size(); ++i) {
            bool served = c.servedBy[i] >= 0;
            EXPECT_EQ(beds[i]->GetComponent<FakeBed>()->need == CT::NULL_,
                      served || c.needs[i] == CT::NULL_);
            if (served) {
                // Handed-over goods move from the keeper's content to the game's, so the keeper's
                // further steps no longer carry them along.
                Transform* goods = carried[c.servedBy[i]]->transform;
                EXPECT_EQ(goods->Parent(), GameManager::Instance()->Content()) << "flies loose";
            }
        }

        Run(0.4f);  // the 0.35 s flight and the 0.15 s slide are over
        // Rebuilds the resting heights from the bottom up. When the POTION leaves PILL POTION
        // PILL, the upper PILL has to come down from 0.015 + 0.35 + 0.56 = 0.925 to 0.365.
        float h = 0.015f;
        for (GameObject* go : keeper->commodityList) {
            EXPECT_NEAR(go->transform->LocalPosition().y, h, 1e-4f);
            h += kHeights[static_cast<int>(go->GetComponent<Commodity>()->type) - 1];
        }
        for (size_t i = 0; i < beds.size(); ++i) {
            if (c.servedBy[i] < 0) continue;
            // The goods are inactive by now, but their transform still holds the place where the
            // flight ended.
            Transform* goods = carried[c.servedBy[i]]->transform;
            Vector3 target = CustomerOn(beds[i])->transform->Find("Target")->Position();
            EXPECT_NEAR(Vector3::Distance(goods->Position(), target), 0, 1e-3f);
            EXPECT_FALSE(goods->gameObject->ActiveSelf()) << "back in its pool";
        }
        int servedCount = 0;
        for (int s : c.servedBy) servedCount += s >= 0;
        EXPECT_EQ(Sounds(), std::vector<std::string>(servedCount, "GetEnergy"));
        // Both belong to the fixture and outlive the case; without the clearing the next
        // StartWithBeds would count four beds.
        beds.clear();
        link.log.clear();
    }
}

// Pins the order of calls around a flight: Begin comes in the frame the goods leave, the other
// three follow at the landing.
TEST_F(KeeperHandOverTest, TheLandingFreesTheBedThenServesTheCustomerThenReleasesItsWaiter) {
    StartWithBeds();
    Carry(CT::POTION);
    beds[0]->GetComponent<FakeBed>()->need = CT::POTION;
    clinic.Frame(1.f / 60);
    std::string bed = beds[0]->Name(), customer = CustomerOn(beds[0])->Name();
    EXPECT_EQ(link.log, (std::vector<std::string>{"Begin " + customer}));
    // With the frame above this makes about 0.32 s, just short of the 0.35 s flight; the next 0.1
    // s takes it past the landing.
    Run(0.3f);
    EXPECT_TRUE(beds[0]->GetComponent<FakeBed>()->occupied) << "still in flight";
    Run(0.1f);
    EXPECT_EQ(link.log,
              (std::vector<std::string>{"Begin " + customer, "FreeBed " + bed,
                                        "Receive " + customer, "ReleaseWaiter " + customer}));
}

// The first customer is not waiting, and that stops the whole search instead of skipping one bed:
// the second bed is never served, though it needs a PILL and two are carried.
TEST_F(KeeperHandOverTest, ACustomerNotWaitingForGoodsEndsTheSearch) {
    StartWithBeds();
    Carry(CT::PILL);
    Carry(CT::PILL);
    beds[0]->GetComponent<FakeBed>()->need = CT::PILL;
    beds[1]->GetComponent<FakeBed>()->need = CT::PILL;
    CustomerOn(beds[0])->GetComponent<FakeCustomer>()->waitingForGoods = false;
    Run(0.5f);
    EXPECT_EQ(Carried(), (std::vector<CT>{CT::PILL, CT::PILL}));
}

TEST_F(KeeperHandOverTest, ABedOutsideTheServiceRadiusIsNotServed) {
    StartWithBeds();
    Carry(CT::PILL);
    scene->Find("BedFar")->GetComponent<FakeBed>()->need = CT::PILL;
    Run(0.5f);
    EXPECT_EQ(Carried(), (std::vector<CT>{CT::PILL}));
}

// A hand-over while the station's latest commodity is still flying onto the tray: the gap
// closes under it too, so it lands on the place it has after the hand-over.
TEST_F(KeeperHandOverTest, ACommodityStillLandingSettlesIntoTheClosedGap) {
    StartAtThePillStation();
    GameObject* bed = scene->Find("Bed");
    Carry(CT::POTION);
    Run(0.65f);  // the station's first PILL left at 0.6 s and is in the air
    ASSERT_EQ(Carried(), (std::vector<CT>{CT::POTION, CT::PILL}));
    bed->GetComponent<FakeBed>()->need = CT::POTION;
    clinic.Frame(1.f / 60);
    ASSERT_EQ(Carried(), (std::vector<CT>{CT::PILL})) << "the POTION below was handed over";
    KeeperHome();  // away from the station, so no more PILLs come
    Run(0.5f);
    Vector3 p = keeper->commodityList[0]->transform->LocalPosition();
    // A landing still aimed at the old place would end at 0.015 + 0.56 = 0.575, the height above
    // the POTION.
    EXPECT_NEAR(p.y, 0.015f, 1e-4f) << "on the tray, not where the POTION held it up";
    EXPECT_NEAR(p.x, -0.17f, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(KeeperHandOverTest, ACommodityHandedOverInTheAirLeavesItsLandingForTheCustomer) {
    StartAtThePillStation();
    GameObject* bed = scene->Find("Bed");
    Run(0.65f);  // the first PILL is flying onto the tray
    ASSERT_EQ(Carried(), (std::vector<CT>{CT::PILL}));
    // Kept now, because the hand-over takes the object off `commodityList`.
    GameObject* goods = keeper->commodityList[0];
    bed->GetComponent<FakeBed>()->need = CT::PILL;
    clinic.Frame(1.f / 60);
    ASSERT_TRUE(Carried().empty());
    KeeperHome();
    // Straight over the floor to the customer: ever closer to it, seen from above.
    Vector3 target = CustomerOn(bed)->transform->Find("Target")->Position();
    // Compares x and z alone, so the rise and fall of the flight does not count.
    auto flat = [&target](Vector3 p) {
        return Vector2::Distance({p.x, p.z}, {target.x, target.z});
    };
    float last = flat(goods->transform->Position());
    // Twenty frames and the one above add up to the 0.35 s flight; the loop ends sooner if the
    // goods are already pooled. If the landing on the tray still pulled at them, a frame would
    // show the distance growing.
    for (int i = 0; i < 20 && goods->ActiveSelf(); ++i) {
        clinic.Frame(1.f / 60);
        float now = flat(goods->transform->Position());
        EXPECT_LE(now, last + 1e-4f) << "frame " << i;
        last = now;
    }
    EXPECT_FALSE(goods->ActiveSelf()) << "arrived and back in its pool";
    EXPECT_EQ(link.log.back(), "ReleaseWaiter Customer");
}

}  // namespace
}  // namespace keepertest
