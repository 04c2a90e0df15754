#include <algorithm>
#include <map>
#include <tuple>

#include "PlotScene.h"
#include "engine/core/Random.h"
#include "game/core/Key.h"
#include "game/expansion/AreaControl.h"
#include "game/expansion/CounterController.h"
#include "game/expansion/CounterMode.h"
#include "game/expansion/ShopControl.h"

namespace plot_test {
namespace {

// Counts how often its object was shown: stands in for the shop's customer source.
class ShownProbe : public engine::Component {
  public:
    int shown = 0;

  protected:
    void OnEnable() override { ++shown; }
};

// A small clinic: the Hospital (open) with five areas in a row, and the Bathe shop on offer.
//   Area0 (open, slot 1) holds Counter0 (open, slot 2).
//   Area1 (offered, slot 3, 50) holds no counter.
//   Area2 (slot 4, 60) holds Counter1 (slot 5, 30) and Counter2 (slot 6, 30).
//   Area3 (slot 7, 70) holds nothing; Area4 (slot 8, 80) holds Counter3 (slot 9, 30).
//   Bathe (offered, slot 10, 40) with its own Area0 (slot 11) holding Counter0 (slot 12, 30).
// The areas' states come from `arrays` (the editor state is NotShow but for Area0 and Area1).
class ClinicPlotsTest : public PlotScene {
  protected:
    void StartClinic() {
        Start([this](Scene& s) { Build(s); });
    }

    void Build(Scene& s) {
        using S = BuildingStates;
        GameManager* gm = s.Find("Managers")->GetComponent<GameManager>();
        gm->animal = {&cat};
        auto* hospital = MakePlot<ShopControl>(s, "Hospital", nullptr, S::Show, 0, 0, {-8, 0, 0});
        hospital->id = 0;
        hospital->shopType = ShopType::Hospital;
        for (int i = 0; i < 3; ++i) {
            GameObject* spawn = s.CreateObject("Spawn" + std::to_string(i), hospital->transform);
            spawn->transform->SetPosition({-10.f + 2 * i, 0, -4});
            gm->shops[0].pos.push_back(spawn->transform);
        }
        const int areaSlots[5] = {1, 3, 4, 7, 8};
        const int areaPrices[5] = {0, 50, 60, 70, 80};
        const S areaStates[5] = {S::Show, S::NeedGold, S::NotShow, S::NotShow, S::NotShow};
        AreaControl* areas[5];
        for (int id = 0; id < 5; ++id) {
            areas[id] = MakePlot<AreaControl>(s, "Area" + std::to_string(id), hospital->transform,
                                              areaStates[id], areaPrices[id], areaSlots[id],
                                              {-8, 0, 10.f * id}, id > 0);
            areas[id]->id = id;
            areas[id]->shopType = ShopType::Hospital;
        }
        for (int id = 0; id < 4; ++id) areas[id]->nextAreas.push_back(areas[id + 1]->transform);
        auto counter = [&](AreaControl* area, int id, S state, int price, int slot, float x) {
            auto* c = MakePlot<CounterController>(
                s, "Counter" + std::to_string(id), area->transform, state, price, slot,
                area->transform->Position() + Vector3{x, 0, 4}, false);
            c->shopId = area->shopType == ShopType::Hospital ? 0 : 1;
            c->id = id;
            c->transform->Find("Mode")->gameObject->AddComponent<CounterMode>();
            area->counters.push_back(c);
        };
        counter(areas[0], 0, S::Show, 0, 2, 0);
        counter(areas[2], 1, S::NotShow, 30, 5, -3);
        counter(areas[2], 2, S::NotShow, 30, 6, 3);
        counter(areas[4], 3, S::NotShow, 30, 9, 0);

        auto* bathe = MakePlot<ShopControl>(s, "Bathe", nullptr, S::NeedGold, 40, 10, {8, 0, -10});
        bathe->id = 1;
        bathe->shopType = ShopType::Bathe;
        bathe->transform->Find("Mode")->gameObject->AddComponent<ShownProbe>();
        GameObject* spawn = s.CreateObject("Spawn0", bathe->transform);
        gm->shops[1].pos.push_back(spawn->transform);
        auto* batheArea = MakePlot<AreaControl>(s, "Area0", bathe->transform, S::NotShow, 20, 11,
                                                {8, 0, 10}, false);
        batheArea->shopType = ShopType::Bathe;
        counter(batheArea, 0, S::NotShow, 30, 12, 0);
    }

    BuildControl* Plot(const std::string& path) const {
        return scene->Find(path)->GetComponent<BuildControl>();
    }

    // Stands on the plot through a whole payment, then steps off.
    void Buy(const std::string& path) {
        BuildControl* plot = Plot(path);
        Enter(plot);
        Step(0.7f + 0.1f + 1.5f + 0.05f);
        Leave(plot);
        ASSERT_EQ(plot->states, BuildingStates::Show) << path;
    }

    // Every plot's path, state and remaining price.
    std::map<std::string, std::pair<BuildingStates, int>> Plots() const {
        std::map<std::string, std::pair<BuildingStates, int>> out;
        for (BuildControl* p : scene->FindObjectsOfType<BuildControl>(true))
            out[p->transform->Path()] = {p->states, p->requiredCost};
        return out;
    }

    std::vector<GameObject*>& HospitalCounters() const { return Gold()->shops[0].shopPosList; }

    engine::Template cat{"Cat", [](GameObject&) {}};
};

TEST_F(ClinicPlotsTest, UnlockingAnAreaWithTwoCountersStoresAndPopsTheirOffers) {
    arrays.areaOne = {2, 2, 1, 0, 0};
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area2");
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 2, 1, 0}));
    EXPECT_EQ(Stored(Key::CounterOne), (std::vector<int32_t>{2, 1, 1, 0, 0, 0}));
    for (const char* path : {"Hospital/Area2/Counter1", "Hospital/Area2/Counter2"}) {
        BuildControl* counter = Plot(path);
        EXPECT_EQ(counter->states, BuildingStates::NeedGold) << path;
        EXPECT_TRUE(Shown(counter, "Canvas")) << path;
        EXPECT_TRUE(counter->trigger->Enabled()) << path;
    }
    EXPECT_EQ(Plot("Hospital/Area3")->states, BuildingStates::NeedGold);
    EXPECT_EQ(StoredPrice(4), 0);
}

TEST_F(ClinicPlotsTest, TheOfferedTagsPopFromNothing) {
    arrays.areaOne = {2, 2, 1, 0, 0};
    StartClinic();
    SetGold(1000);
    BuildControl* area = Plot("Hospital/Area2");
    engine::Transform* tag = scene->Find("Hospital/Area2/Counter1/Canvas")->transform;
    Enter(area);
    Step(2.3f);
    ASSERT_EQ(area->states, BuildingStates::NeedGold);
    while (area->states != BuildingStates::Show) Step(PlotScene::kFrame);
    EXPECT_LT(tag->LocalScale().x, BuildControl::kTagScale);
    Step(0.35f);
    EXPECT_FLOAT_EQ(tag->LocalScale().x, BuildControl::kTagScale);
}

TEST_F(ClinicPlotsTest, TheLastAreaStoresNoSlotAfterItself) {
    arrays.areaOne = {2, 2, 2, 2, 1, 0};  // room for a slot 5 that must stay untouched
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area4");
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(Stored(Key::CounterOne)[3], 1);
}

TEST_F(ClinicPlotsTest, AnAreaWithoutCountersStoresNoOfferOfTheNext) {
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area1");
    EXPECT_EQ(Plot("Hospital/Area2")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 0, 0, 0}));
}

TEST_F(ClinicPlotsTest, AnOfferNeverLowersAStateNorAStoredUnlock) {
    arrays.areaOne = {2, 2, 1, 2, 0};        // area 3 already bought
    arrays.counterOne = {2, 2, 0, 0, 0, 0};  // counter 1 already bought
    StartClinic();
    ASSERT_EQ(Plot("Hospital/Area3")->states, BuildingStates::Show);
    engine::Transform* area3 = scene->Find("Hospital/Area3/Mode")->transform;
    SetGold(1000);
    Buy("Hospital/Area2");
    EXPECT_EQ(Plot("Hospital/Area3")->states, BuildingStates::Show);
    EXPECT_FLOAT_EQ(area3->LocalScale().x, 1);  // not popped again
    EXPECT_EQ(Plot("Hospital/Area2/Counter1")->states, BuildingStates::Show);
    EXPECT_EQ(Plot("Hospital/Area2/Counter2")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Stored(Key::AreaOne), (std::vector<int32_t>{2, 2, 2, 2, 0}));
    EXPECT_EQ(Stored(Key::CounterOne), (std::vector<int32_t>{2, 2, 1, 0, 0, 0}));
}

TEST_F(ClinicPlotsTest, AnAlreadyOfferedNextAreaIsLeftAlone) {
    arrays.areaOne = {2, 2, 1, 1, 0};
    StartClinic();
    engine::Transform* tag = scene->Find("Hospital/Area3/Canvas")->transform;
    SetGold(1000);
    Buy("Hospital/Area2");
    EXPECT_EQ(Plot("Hospital/Area3")->states, BuildingStates::NeedGold);
    EXPECT_FLOAT_EQ(tag->LocalScale().x, BuildControl::kTagScale);
    EXPECT_EQ(Stored(Key::AreaOne)[3], 1);
}

struct RestoreCase {
    int32_t stored;
    BuildingStates area;     // Hospital/Area3, editor state NotShow
    BuildingStates counter;  // Hospital/Area2/Counter1, editor state NotShow
};

class RestoredStates : public ClinicPlotsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoredStates, AStoredOneOrTwoIsTheStateAndAnythingElseKeepsTheScenes) {
    arrays.areaOne[3] = GetParam().stored;
    arrays.counterOne[1] = GetParam().stored;
    StartClinic();
    EXPECT_EQ(Plot("Hospital/Area3")->states, GetParam().area);
    EXPECT_EQ(Plot("Hospital/Area2/Counter1")->states, GetParam().counter);
    bool listed = std::count(HospitalCounters().begin(), HospitalCounters().end(),
                             scene->Find("Hospital/Area2/Counter1")) == 1;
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
    arrays.counterOne = {2, 1, 0, 0, 0, 0};
    StartClinic();
    ASSERT_EQ(HospitalCounters().size(), 1u);
    SetGold(1000);
    BuildControl* counter = Plot("Hospital/Area2/Counter1");
    Enter(counter);
    while (counter->states != BuildingStates::Show) Step(PlotScene::kFrame);
    Step(2 - 0.03f);
    EXPECT_EQ(HospitalCounters().size(), 1u);
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Cat1"), 0u);
    Step(0.05f);
    ASSERT_EQ(HospitalCounters().size(), 2u);
    EXPECT_EQ(HospitalCounters()[1], counter->gameObject);
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Cat1"), 1u);
    Step(5);
    EXPECT_EQ(HospitalCounters().size(), 2u);
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Cat1"), 1u);
}

TEST_F(ClinicPlotsTest, ACounterRestoredAsUnlockedIsListedOnceAndSendsNoOne) {
    arrays.counterOne = {2, 2, 0, 0, 0, 0};
    StartClinic();
    EXPECT_EQ(HospitalCounters().size(), 2u);
    Step(3);
    EXPECT_EQ(HospitalCounters().size(), 2u);
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Cat1"), 0u);
}

TEST_F(ClinicPlotsTest, ANewHospitalCountersCustomerStartsAtOneOfTheFirstTwoSpawnPoints) {
    arrays.counterOne = {2, 1, 0, 0, 0, 0};
    std::map<std::string, int> starts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        StartClinic();
        engine::Random::InitState(seed);
        SetGold(1000);
        Buy("Hospital/Area2/Counter1");
        Step(2.1f);
        for (int i = 0; i < 3; ++i)
            for (engine::Transform* child :
                 scene->Find("Hospital/Spawn" + std::to_string(i))->transform->Children())
                if (child->gameObject->Name() == "Cat") ++starts["Spawn" + std::to_string(i)];
        Close();
        Wipe();
    }
    EXPECT_EQ(starts["Spawn2"], 0);
    EXPECT_EQ(starts["Spawn0"] + starts["Spawn1"], 12);
    EXPECT_GT(starts["Spawn0"], 0);
    EXPECT_GT(starts["Spawn1"], 0);
}

TEST_F(ClinicPlotsTest, ABatheCounterSendsABatheCustomer) {
    arrays.areaTwo = {2, 0, 0, 0, 0};
    arrays.counterTwo = {1, 0, 0, 0, 0, 0};
    StartClinic();
    SetGold(1000);
    Buy("Bathe/Area0/Counter0");
    Step(2.1f);
    EXPECT_EQ(Gold()->shops[1].shopPosList.size(), 1u);
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Cat2"), 1u);
    EXPECT_EQ(Stored(Key::CounterTwo)[0], 2);
}

TEST_F(ClinicPlotsTest, BuyingTheBatheShopShowsItsContentAndStoresIt) {
    StartClinic();
    auto* probe = scene->Find("Bathe/Mode")->GetComponent<ShownProbe>();
    EXPECT_FALSE(Shown(Plot("Bathe"), "Mode"));
    int shownBefore = probe->shown;
    SetGold(1000);
    Buy("Bathe");
    EXPECT_EQ(probe->shown, shownBefore + 1);
    EXPECT_EQ(engine::Storage::Save().GetBoolArray(Key::Shop, {}), (std::vector<bool>{true, true}));
    Restart();
    EXPECT_EQ(Plot("Bathe")->states, BuildingStates::Show);
    EXPECT_TRUE(Shown(Plot("Bathe"), "Mode"));
}

TEST_F(ClinicPlotsTest, EveryUnlockCountsForThePlotMissionUpToItsGoalUntilClaimed) {
    arrays.counterOne = {2, 1, 0, 0, 0, 0};
    arrays.areaOne = {2, 2, 2, 1, 0};
    StartClinic();
    SetGold(1000);
    auto& prefs = engine::Storage::Prefs();
    Buy("Bathe");
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 1);
    Buy("Hospital/Area2/Counter1");
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 1);
    prefs.SetString(Key::Daily[0], "true");
    Buy("Hospital/Area3");
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 2);
}

TEST_F(ClinicPlotsTest, AnUnlockShowsTheMissionMarkerOnlyUntilTheRewardIsClaimed) {
    arrays.areaOne = {2, 2, 2, 1, 0};
    StartClinic();
    UIManager* hud = UIManager::Instance();
    if (!hud->taskPoint) hud->taskPoint = scene->CreateObject("TaskPoint");
    GameObject* marker = hud->taskPoint;
    marker->SetActive(false);
    SetGold(1000);
    Buy("Bathe");
    EXPECT_TRUE(marker->ActiveSelf());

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
    arrays.areaOne = {2, 2, 1, 0, 0};
    arrays.counterOne = {2, 1, 0, 0, 0, 0};
    StartClinic();
    SetGold(1000);
    BuildControl* plot = Plot(GetParam());
    int price = plot->requiredCost;
    Enter(plot);
    Step(0.7f + 0.1f + 1.48f);  // the last step at 1.45 s, the unlock due at 1.5 s
    ASSERT_EQ(plot->requiredCost, 0);
    ASSERT_EQ(plot->states, BuildingStates::NeedGold);
    Restart();
    EXPECT_EQ(Plot(GetParam())->states, BuildingStates::Show);
    EXPECT_EQ(Gold()->GoldCoinNum(), 1000 - price);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClosedInTheLastWait,
                         ::testing::Values("Bathe", "Hospital/Area2", "Hospital/Area2/Counter1"));

TEST_F(ClinicPlotsTest, AnAreaClosedInTheLastWaitComesBackWithItsOffers) {
    arrays.areaOne = {2, 2, 1, 0, 0};
    StartClinic();
    SetGold(1000);
    Enter(Plot("Hospital/Area2"));
    Step(0.7f + 0.1f + 1.48f);  // the last step at 1.45 s, the unlock due at 1.5 s
    Restart();
    EXPECT_EQ(Plot("Hospital/Area2/Counter1")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Plot("Hospital/Area2/Counter2")->states, BuildingStates::NeedGold);
    EXPECT_EQ(Plot("Hospital/Area3")->states, BuildingStates::NeedGold);
}

TEST_F(ClinicPlotsTest, ARestartRestoresEveryPlotsStateAndRemainingPrice) {
    arrays.areaOne = {2, 2, 1, 0, 0};
    StartClinic();
    SetGold(1000);
    Buy("Hospital/Area2");
    Buy("Hospital/Area2/Counter2");
    SetGold(12);
    Enter(Plot("Bathe"));  // 12 of its 40 paid
    Step(2.5f);
    Leave(Plot("Bathe"));
    ASSERT_EQ(Plot("Bathe")->requiredCost, 28);
    auto before = Plots();
    Restart();
    EXPECT_EQ(Plots(), before);
    EXPECT_EQ(Label(Plot("Bathe")), "28");
}

}  // namespace
}  // namespace plot_test
