/*
 * Plays purchases against a small clinic scene and checks what each one leaves behind: plot
 * states, stored arrays, offer tags, the counter list and the customers sent. A test usually edits
 * the first-launch arrays, starts the clinic, sets the gold and buys plots by path. The order
 * matters, because the arrays feed the scene as it starts and a purchase needs its gold
 * beforehand. Restart tests then rebuild the scene from storage and look the plots up again by
 * path, since pointers into the earlier scene no longer apply.
 */
#include <algorithm>
#include <map>
#include <tuple>

#include "PlotScene.h"
#include "engine/core/Random.h"
#include "game/core/Key.h"
#include "game/customers/Customer.h"
#include "game/expansion/AreaControl.h"
#include "game/expansion/CounterController.h"
#include "game/expansion/CounterMode.h"
#include "game/expansion/ShopControl.h"

namespace plot_test {
namespace {

// Counts how often its object was shown: watches the shop content that holds the customer
// source.
class ShownProbe : public engine::Component {
  public:
    // Building the scene may already enable the object, so a test compares this with a count taken
    // earlier instead of expecting a fixed number.
    int shown = 0;

  protected:
    void OnEnable() override { ++shown; }
};

// The test clinic's plots (tests/data/layouts/clinic.json):
//   Hospital (open): Area0 (open) holds Counter0 (open), Counter1 (offered, 40), Counter2;
//   Area1 (offered, 100, slot 3) holds Counter3 (slot 15) and Counter4 (slot 16); Area2 holds
//   Counter5; Area3 (700) Counter6; Area4 (1600, the last) Counter7.
//   Bathe (offered, 400) with its Area0 (offered, 200) holding its Counter0 to Counter2.
// Tests change the first-launch arrays (the scene's own contents) through the layout.
class ClinicPlotsTest : public PlotScene {
  protected:
    void StartClinic() { Start(); }

    // Stands on the plot through a whole payment, then steps off.
    void Buy(const std::string& path) {
        // The stay is 0.7 s of countdown, 0.1 s of wait and 1.5 s of payment steps, 2.3 s in all,
        // plus 0.05 s of margin. The balance must cover the price before the call, or the final
        // assert fails. That assert leaves only this helper; the calling test runs on.
        BuildControl* plot = Plot(path);
        Enter(plot);
        Step(0.7f + 0.1f + 1.5f + 0.05f);
        Leave(plot);
        ASSERT_EQ(plot->states, BuildingStates::Show) << path;
    }

    // Every plot's path, state and remaining price.
    std::map<std::string, std::pair<BuildingStates, int>> Plots() const {
        // Keyed by path and holding plain values, so a snapshot outlives its scene and can be
        // compared with one taken after a restart.
        std::map<std::string, std::pair<BuildingStates, int>> out;
        for (BuildControl* p : scene->FindObjectsOfType<BuildControl>(true))
            out[p->transform->Path()] = {p->states, p->requiredCost};
        return out;
    }

    // Refers to the live list, so a counter registered during a later step shows up at the next
    // look. Entry 0 of the shops is the Hospital.
    std::vector<GameObject*>& HospitalCounters() const { return Gold()->shops[0].shopPosList; }
    // Customers in play of a shop, and how many its pools ("Cat1" for the Hospital) made.
    int Customers(int shopId) const {
        int n = 0;
        for (Customer* c : scene->FindObjectsOfType<Customer>()) n += c->index == shopId;
        return n;
    }
    size_t Pooled(int shopId) const {
        // Sums over every configured animal, so the result does not depend on which animal a
        // customer turned out to be.
        size_t n = 0;
        for (const std::string& animal : clinic.layout.gameManager.animals)
            n += ObjectPool::Instance().PoolSize(animal + (shopId == 0 ? "1" : "2"));
        return n;
    }
    // Hands out the layout's own arrays, so a change has to be made before StartClinic to reach
    // the scene.
    layout::SaveDefaults& FirstLaunch() { return clinic.layout.save; }
};

TEST_F(ClinicPlotsTest, UnlockingAnAreaWithTwoCountersStoresAndPopsTheirOffers) {
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area1");
    // Slot 1 goes from offered (1) to bought (2) and slot 2 from hidden (0) to offered (1). In the
    // counter array only slots 3 and 4, the two counters of this area, rise to 1.
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 1, 0, 0}));
    EXPECT_EQ(Stored(Key::CounterOne), (std::vector<int32_t>{2, 1, 0, 1, 1, 0, 0, 0}));
    for (const char* path : {"Hospital/Area1/Counter3", "Hospital/Area1/Counter4"}) {
        BuildControl* counter = Plot(path);
        EXPECT_EQ(counter->states, BuildingStates::NeedGold) << path;
        EXPECT_TRUE(Shown(counter, "Canvas")) << path;
        EXPECT_TRUE(counter->trigger->Enabled()) << path;
    }
    EXPECT_EQ(Plot("Hospital/Area2")->states, BuildingStates::NeedGold);
    // An offered plot also reads a stored zero as its full price, so this proves a purchase only
    // together with the 2 checked in the area array.
    EXPECT_EQ(StoredPrice(3), 0);
}

TEST_F(ClinicPlotsTest, TheOfferedTagsPopFromNothing) {
    StartClinic();
    SetGold(1000);
    BuildControl* area = Plot("Hospital/Area1");
    engine::Transform* tag = Find("Hospital/Area1/Counter3/Canvas")->transform;
    Enter(area);
    // Stops at the nominal unlock time of 0.7 + 0.1 + 1.5 s. The loop below then goes frame by
    // frame, so that the tag is looked at on the very frame the area unlocks; a longer step could
    // miss the start of the pop.
    Step(2.3f);
    ASSERT_EQ(area->states, BuildingStates::NeedGold);
    while (area->states != BuildingStates::Show) Step(PlotScene::kFrame);
    EXPECT_LT(tag->LocalScale().x, BuildControl::kTagScale);
    Step(0.35f);
    EXPECT_FLOAT_EQ(tag->LocalScale().x, BuildControl::kTagScale);
}

TEST_F(ClinicPlotsTest, TheLastAreaStoresNoSlotAfterItself) {
    FirstLaunch().areaOne = {2, 2, 2, 2, 1, 0};  // room for a slot 5 that must stay untouched
    StartClinic();
    SetGold(5000);
    Buy("Hospital/Area4");
    // Only slot 4 changes, from 1 to 2. The area's own counter is still offered, as slot 7 of the
    // counter array shows.
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(Stored(Key::CounterOne)[7], 1);
}

// No area of a checked layout is like this (the loader refuses it); the rule still holds.
TEST_F(ClinicPlotsTest, AnAreaWithoutCountersStoresNoOfferOfTheNext) {
    clinic.layout.shops[0].areas[1].counters.clear();
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area1");
    EXPECT_EQ(Plot("Hospital/Area2")->states, BuildingStates::NeedGold);
    // Scene and storage differ here: Area2 is offered in play, yet its slot 2 stays 0. Storing the
    // next area's offer depends on the bought area having counters.
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 0, 0, 0}));
}

TEST_F(ClinicPlotsTest, AnOfferNeverLowersAStateNorAStoredUnlock) {
    FirstLaunch().areaOne = {2, 1, 2, 0, 0};              // area 2 already bought
    FirstLaunch().counterOne = {2, 1, 0, 2, 0, 0, 0, 0};  // counter 3 already bought
    StartClinic();
    ASSERT_EQ(Plot("Hospital/Area2")->states, BuildingStates::Show);
    engine::Transform* area2 = Find("Hospital/Area2/Mode")->transform;
    SetGold(1000);
    Buy("Hospital/Area1");
    EXPECT_EQ(Plot("Hospital/Area2")->states, BuildingStates::Show);
    // Buy returns about 0.05 s after the unlock, while a pop begun at that moment would still be
    // below full size. A scale of exactly 1 therefore shows that none was started.
    EXPECT_FLOAT_EQ(area2->LocalScale().x, 1);  // not popped again
    EXPECT_EQ(Plot("Hospital/Area1/Counter3")->states, BuildingStates::Show);
    EXPECT_EQ(Plot("Hospital/Area1/Counter4")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 2, 0, 0}));
    // Of the two counters in the bought area, slot 3 keeps its 2 and slot 4 rises from 0 to 1: an
    // offer raises a hidden plot and leaves a higher state as it is.
    EXPECT_EQ(Stored(Key::CounterOne), (std::vector<int32_t>{2, 1, 0, 2, 1, 0, 0, 0}));
}

TEST_F(ClinicPlotsTest, AnAlreadyOfferedNextAreaIsLeftAlone) {
    FirstLaunch().areaOne = {2, 1, 1, 0, 0};
    StartClinic();
    engine::Transform* tag = Find("Hospital/Area2/Canvas")->transform;
    SetGold(1000);
    Buy("Hospital/Area1");
    EXPECT_EQ(Plot("Hospital/Area2")->states, BuildingStates::NeedGold);
    // Checked too soon after the unlock for a restarted pop to have finished, so full size means
    // the tag was not touched.
    EXPECT_FLOAT_EQ(tag->LocalScale().x, BuildControl::kTagScale);
    EXPECT_EQ(Stored(Key::AreaOne)[2], 1);
}

struct RestoreCase {
    int32_t stored;
    BuildingStates area;     // Hospital/Area3, NotShow in the layout
    BuildingStates counter;  // Hospital/Area0/Counter2, NotShow in the layout
};

class RestoredStates : public ClinicPlotsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoredStates, AStoredOneOrTwoIsTheStateAndAnythingElseKeepsTheScenes) {
    // One value goes into an area slot and a counter slot, so each case checks both kinds of plot
    // against the same rule.
    FirstLaunch().areaOne[3] = GetParam().stored;
    FirstLaunch().counterOne[2] = GetParam().stored;
    StartClinic();
    EXPECT_EQ(Plot("Hospital/Area3")->states, GetParam().area);
    EXPECT_EQ(Plot("Hospital/Area0/Counter2")->states, GetParam().counter);
    // Comparing with exactly 1 makes a counter that is listed twice fail the Show case, just like
    // one that is missing.
    bool listed = std::count(HospitalCounters().begin(), HospitalCounters().end(),
                             Find("Hospital/Area0/Counter2")) == 1;
    EXPECT_EQ(listed, GetParam().counter == BuildingStates::Show);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RestoredStates,
    ::testing::Values(RestoreCase{0, BuildingStates::NotShow, BuildingStates::NotShow},
                      RestoreCase{1, BuildingStates::NeedGold, BuildingStates::NeedGold},
                      RestoreCase{2, BuildingStates::Show, BuildingStates::Show},
                      RestoreCase{7, BuildingStates::NotShow, BuildingStates::NotShow},
                      RestoreCase{-1, BuildingStates::NotShow, BuildingStates::NotShow}));

TEST_F(ClinicPlotsTest, ACounterUnlockedInPlaySendsOneCustomerTwoSecondsLater) {
    StartClinic();
    ASSERT_EQ(HospitalCounters().size(), 1u);
    Step(2.1f);  // the opening wave: one customer for the open bed
    ASSERT_EQ(Customers(0), 1);
    SetGold(1000);
    BuildControl* counter = Plot("Hospital/Area0/Counter1");
    Enter(counter);
    while (counter->states != BuildingStates::Show) Step(PlotScene::kFrame);
    // Ends 1.97 s after the unlock, when the counter is already Show but not yet listed. The next
    // 0.05 s crosses the two-second mark, where the listing and the customer come together.
    Step(2 - 0.03f);
    EXPECT_EQ(HospitalCounters().size(), 1u);
    EXPECT_EQ(Customers(0), 1);
    Step(0.05f);
    ASSERT_EQ(HospitalCounters().size(), 2u);
    EXPECT_EQ(HospitalCounters()[1], counter->gameObject);
    EXPECT_EQ(Customers(0), 2);
    EXPECT_EQ(Pooled(0), 2u) << "from the Hospital's pools";
    // A further five seconds would reveal a repeated listing or a second customer for the same
    // counter.
    Step(5);
    EXPECT_EQ(HospitalCounters().size(), 2u);
    EXPECT_EQ(Customers(0), 2);
}

// The opening wave sends one customer per registered counter; a counter restored as unlocked
// sends none of its own.
TEST_F(ClinicPlotsTest, ACounterRestoredAsUnlockedIsListedOnceAndSendsNoOne) {
    FirstLaunch().counterOne = {2, 2, 0, 0, 0, 0, 0, 0};
    StartClinic();
    EXPECT_EQ(HospitalCounters().size(), 2u);
    // Long enough for the opening wave and for the two-second delay of a counter bought in play,
    // so a customer sent for the restored counter on top of the wave would make three.
    Step(6);
    EXPECT_EQ(HospitalCounters().size(), 2u);
    EXPECT_EQ(Customers(0), 2);
}

TEST_F(ClinicPlotsTest, ANewHospitalCountersCustomerStartsAtOneOfTheFirstTwoSpawnPoints) {
    FirstLaunch().counterOne = {1, 1, 0, 0, 0, 0, 0, 0};  // no bed open: no opening wave
    std::map<std::string, int> starts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        StartClinic();
        // Seeded after the start, so that random draws made while the scene comes up do not shift
        // the ones that follow the purchase.
        engine::Random::InitState(seed);
        SetGold(1000);
        Buy("Hospital/Area0/Counter1");
        Step(2.1f);
        for (int i = 0; i < 3; ++i)
            for (engine::Transform* child :
                 Find("Hospital/Spawn" + std::to_string(i))->transform->Children())
                if (child->gameObject->GetComponent<Customer>())
                    ++starts["Spawn" + std::to_string(i)];
        // Each round has to begin from the first-launch arrays. With the previous purchase still
        // stored, Counter1 would come back as Show and would send no customer of its own.
        Close();
        Wipe();
    }
    EXPECT_EQ(starts["Spawn2"], 0);
    // Twelve seeds with one customer each: a missing or an extra customer in any round would
    // normally upset the sum. The two checks below make sure that both points really occur.
    EXPECT_EQ(starts["Spawn0"] + starts["Spawn1"], 12);
    EXPECT_GT(starts["Spawn0"], 0);
    EXPECT_GT(starts["Spawn1"], 0);
}

TEST_F(ClinicPlotsTest, ABatheCounterSendsABatheCustomer) {
    // The Hospital keeps its open Counter0, so its opening wave runs here too; the counts below
    // look at shop 1 alone and leave that customer out.
    FirstLaunch().areaTwo = {2, 0, 0, 0, 0};
    FirstLaunch().counterTwo = {1, 0, 0, 0, 0, 0, 0, 0};
    StartClinic();
    SetGold(1000);
    Buy("Bathe/Area0/Counter0");
    Step(2.1f);
    EXPECT_EQ(Gold()->shops[1].shopPosList.size(), 1u);
    EXPECT_EQ(Customers(1), 1);
    EXPECT_EQ(Pooled(1), 1u);
    EXPECT_EQ(Stored(Key::CounterTwo)[0], 2);
}

TEST_F(ClinicPlotsTest, BuyingTheBatheShopShowsItsContentAndStoresIt) {
    // Has to be set before the clinic starts, because the probe is attached while the scene is
    // being set up.
    clinic.extra = [](Scene& s) { s.Find("Bathe/Mode")->AddComponent<ShownProbe>(); };
    StartClinic();
    auto* probe = Find("Bathe/Mode")->GetComponent<ShownProbe>();
    EXPECT_FALSE(Shown(Plot("Bathe"), "Mode"));
    int shownBefore = probe->shown;
    SetGold(1000);
    Buy("Bathe");
    // Exactly one more activation: showing the content twice would enable the customer source
    // inside it twice.
    EXPECT_EQ(probe->shown, shownBefore + 1);
    EXPECT_EQ(engine::Storage::Save().GetBoolArray(Key::Shop, {}), (std::vector<bool>{true, true}));
    Restart();
    EXPECT_EQ(Plot("Bathe")->states, BuildingStates::Show);
    EXPECT_TRUE(Shown(Plot("Bathe"), "Mode"));
}

TEST_F(ClinicPlotsTest, EveryUnlockCountsForThePlotMissionUpToItsGoalUntilClaimed) {
    FirstLaunch().areaOne = {2, 2, 2, 1, 0};
    StartClinic();
    SetGold(5000);
    auto& prefs = engine::Storage::Prefs();
    Buy("Bathe");
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 1);
    Buy("Hospital/Area0/Counter1");
    // The second purchase leaves the count at 1, the mission's goal. Once the reward is marked as
    // claimed below, the cap no longer holds and the third purchase makes it 2.
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 1);
    prefs.SetString(Key::Daily[0], "true");
    Buy("Hospital/Area3");
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 2);
}

TEST_F(ClinicPlotsTest, AnUnlockShowsTheMissionMarkerOnlyUntilTheRewardIsClaimed) {
    FirstLaunch().areaOne = {2, 2, 2, 1, 0};
    StartClinic();
    GameObject* marker = UIManager::Instance()->taskPoint;
    ASSERT_NE(marker, nullptr);
    ASSERT_FALSE(marker->ActiveSelf());
    SetGold(5000);
    Buy("Bathe");
    EXPECT_TRUE(marker->ActiveSelf());

    // Hidden by hand, so that the next purchase would have to show it again to be noticed.
    marker->SetActive(false);
    engine::Storage::Prefs().SetString(Key::Daily[0], "true");
    Buy("Hospital/Area3");
    EXPECT_FALSE(marker->ActiveSelf());
}

// The game closed while the last payment step's wait runs: the gold is gone, so the plot must
// come back bought.
class ClosedInTheLastWait : public ClinicPlotsTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosedInTheLastWait, TheRestartedGameHasThePlotUnlocked) {
    StartClinic();
    SetGold(1000);
    BuildControl* plot = Plot(GetParam());
    int price = plot->requiredCost;
    Enter(plot);
    Step(0.7f + 0.1f + 1.48f);  // the last step at 1.45 s, the unlock due at 1.5 s
    // These two asserts pin down the moment under test: nothing is due any more, but the unlock
    // has not happened. Without them a shift in timing could turn this into a plain restart test.
    ASSERT_EQ(plot->requiredCost, 0);
    ASSERT_EQ(plot->states, BuildingStates::NeedGold);
    Restart();
    EXPECT_EQ(Plot(GetParam())->states, BuildingStates::Show);
    EXPECT_EQ(Gold()->GoldCoinNum(), 1000 - price);
}

// A shop, an area and a counter, because each kind keeps its state in a different stored array.
INSTANTIATE_TEST_SUITE_P(Kinds, ClosedInTheLastWait,
                         ::testing::Values("Bathe", "Hospital/Area1", "Hospital/Area0/Counter1"));

TEST_F(ClinicPlotsTest, AnAreaClosedInTheLastWaitComesBackWithItsOffers) {
    StartClinic();
    SetGold(1000);
    Enter(Plot("Hospital/Area1"));
    Step(0.7f + 0.1f + 1.48f);  // the last step at 1.45 s, the unlock due at 1.5 s
    Restart();
    EXPECT_EQ(Plot("Hospital/Area1/Counter3")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Plot("Hospital/Area1/Counter4")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Plot("Hospital/Area2")->states, BuildingStates::NeedGold);
}

TEST_F(ClinicPlotsTest, ARestartRestoresEveryPlotsStateAndRemainingPrice) {
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area1");
    // Possible only after Area1 is bought, since that purchase is what offers Counter4.
    Buy("Hospital/Area1/Counter4");
    SetGold(12);
    Enter(Plot("Bathe"));  // 12 of its 400 paid
    Step(2.5f);
    Leave(Plot("Bathe"));
    ASSERT_EQ(Plot("Bathe")->requiredCost, 388);
    auto before = Plots();
    Restart();
    EXPECT_EQ(Plots(), before);
    EXPECT_EQ(Label(Plot("Bathe")), "388");
}

}  // namespace
}  // namespace plot_test
